// Reads one HTTP request after another from the bytes a connection delivers, under the
// server's limits: no sockets here, so the event loop and the fuzzer drive the same code.
//
// The request line, the headers and the trailer fields of a chunked body together count
// against kHeaderLimit (431), the body against kBodyLimit (413); a piece of framing that is
// still incomplete (a header, a chunk line, a trailer) is never held beyond those limits, so
// what a request costs in memory is bounded whatever a client sends.
#pragma once

#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>
#include <cstddef>
#include <optional>
#include <string_view>

namespace score_server {

// Limits on what a client sends.
inline constexpr std::size_t kHeaderLimit = 8192;  // request line, headers and trailers, in bytes (431)
inline constexpr std::size_t kBodyLimit = 65536;   // bytes (413): a game record for POST /verify

class RequestReader {
 public:
  static constexpr std::size_t kReadSize = 4096;  // bytes asked of the socket at a time

  enum class Step {
    need_more,  // read more bytes (into space()) and call parse() again
    ready,      // request() is complete
    refused,    // answer refused_status() and close: what follows is unknown
  };

  // Forgets the last request and starts on the next (bytes already received are kept).
  void next_request();

  // Space for the next read, and how many bytes of it were filled.
  boost::asio::mutable_buffer space() { return buffer_.prepare(kReadSize); }
  void received(std::size_t n) { buffer_.commit(n); }
  // Copies `bytes` in, as a read would.
  void receive(std::string_view bytes);

  Step parse();

  using Request = boost::beast::http::request<boost::beast::http::string_body>;
  const Request& request() const { return parser_->get(); }
  int refused_status() const { return refused_status_; }

  // Bytes received but not yet parsed: the next request's when a client pipelines.
  std::size_t buffered() const { return buffer_.size(); }

 private:
  Step refuse(int status) {
    refused_status_ = status;
    return Step::refused;
  }

  boost::beast::flat_buffer buffer_;
  std::optional<boost::beast::http::request_parser<boost::beast::http::string_body>> parser_;
  std::size_t framing_bytes_ = 0;  // of the request line, headers and trailers parsed so far
  int refused_status_ = 0;
};

}  // namespace score_server
