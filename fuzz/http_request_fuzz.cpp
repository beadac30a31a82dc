// The score server's request reader (Beast's parser under our limits), fed whole requests,
// pipelined ones, chunked bodies with trailers: the bytes arrive once all at once and once in
// pieces (sizes taken from the input), and both must read the same requests, never hold more
// than the limits allow while waiting, and never hand on a request over them.
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "http_answer.hpp"
#include "request_reader.hpp"

namespace {

using score_server::kBodyLimit;
using score_server::kHeaderLimit;
using score_server::RequestReader;

struct Reading {
  std::vector<std::string> requests;  // method, target and body of each request read
  RequestReader::Step last = RequestReader::Step::need_more;
  int status = 0;  // of a refusal
};

std::string describe(const RequestReader::Request& req) {
  std::size_t header = req.method_string().size() + req.target().size();
  for (const auto& field : req) header += field.name_string().size() + field.value().size();
  fuzz::Require(header <= kHeaderLimit, "a request read keeps to the header limit");
  fuzz::Require(req.body().size() <= kBodyLimit, "a request read keeps to the body limit");
  // The answer is made without a store: only what the request line decides.
  const auto read = score_server::read_request(std::string_view(req.method_string().data(), req.method_string().size()),
                                               std::string_view(req.target().data(), req.target().size()));
  if (const auto* answer = std::get_if<score_server::Answer>(&read)) {
    fuzz::Require(!score_server::answer_bytes(*answer, 0, 2, false).empty(), "an answer has bytes");
  }
  return std::string(req.method_string()) + ' ' + std::string(req.target()) + '\n' + req.body();
}

// Reads every request in `bytes`, given to the reader `piece` bytes at a time (0: all at once).
Reading read_all(std::string_view bytes, std::size_t piece) {
  Reading out;
  RequestReader reader;
  reader.next_request();
  std::size_t at = 0;
  const auto feed = [&] {
    const std::size_t n = piece == 0 ? bytes.size() - at : std::min(piece, bytes.size() - at);
    reader.receive(bytes.substr(at, n));
    at += n;
  };
  feed();
  while (true) {
    out.last = reader.parse();
    if (out.last == RequestReader::Step::refused) {
      out.status = reader.refused_status();
      return out;
    }
    if (out.last == RequestReader::Step::ready) {
      out.requests.push_back(describe(reader.request()));
      reader.next_request();
      if (reader.buffered() > 0 || at < bytes.size()) continue;
      return out;
    }
    if (piece != 0) {
      fuzz::Require(reader.buffered() <= kHeaderLimit, "an unfinished piece waits within the header limit");
    }
    if (at == bytes.size()) return out;
    feed();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::size_t piece = 1 + data[0] % RequestReader::kReadSize;  // as a socket might deliver
  const std::string bytes = fuzz::Text(data + 1, size - 1);
  const Reading whole = read_all(bytes, 0);
  const Reading pieces = read_all(bytes, piece);
  fuzz::Require(whole.requests == pieces.requests, "the same requests however the bytes arrive");
  // Beast judges a header or chunk line as far as it has it: a fault in one that is not
  // complete may show at once or only when the rest comes, so one reading may refuse what
  // the other still waits on; and the cap can be met before a fault further on is seen.
  const bool one_waits = whole.last == RequestReader::Step::need_more || pieces.last == RequestReader::Step::need_more;
  fuzz::Require(whole.last == pieces.last || one_waits, "the same end however the bytes arrive");
  if (whole.last == RequestReader::Step::refused && pieces.last == RequestReader::Step::refused) {
    fuzz::Require(whole.status == pieces.status || whole.status == 431 || pieces.status == 431,
                  "the same refusal however the bytes arrive");
  }
  return 0;
}
