#include "request_reader.hpp"

#include <boost/asio/buffer.hpp>
#include <boost/beast/http/error.hpp>

namespace score_server {

namespace http = boost::beast::http;
using boost::system::error_code;

void RequestReader::next_request() {
  parser_.emplace();
  parser_->header_limit(static_cast<std::uint32_t>(kHeaderLimit));
  parser_->body_limit(kBodyLimit);
  framing_bytes_ = 0;
  refused_status_ = 0;
}

void RequestReader::receive(std::string_view bytes) {
  const auto to = buffer_.prepare(bytes.size());
  boost::asio::buffer_copy(to, boost::asio::buffer(bytes.data(), bytes.size()));
  buffer_.commit(bytes.size());
}

// The parser holds back an incomplete header, chunk line or trailer until its end arrives,
// and its own header limit applies to each call alone (and not at all to trailers). So the
// framing is counted here, across calls: what the parser took outside the body, and what
// waits in the buffer for the rest of a piece.
RequestReader::Step RequestReader::parse() {
  if (!parser_) next_request();
  while (buffer_.size() > 0 && !parser_->is_done()) {
    const bool in_header = !parser_->is_header_done();
    const std::size_t body_before = parser_->get().body().size();
    error_code ec;
    const std::size_t used = parser_->put(buffer_.data(), ec);
    buffer_.consume(used);
    const std::size_t body_taken = parser_->get().body().size() - body_before;
    // In the header all of it is framing; in a chunked body, what was not body: the chunk
    // lines and the trailer. (So a body sent in thousands of tiny chunks meets the cap too;
    // the game's requests give a length and are never chunked.)
    if (in_header) {
      framing_bytes_ += used;
    } else if (parser_->chunked()) {
      framing_bytes_ += used - body_taken;
    }
    if (framing_bytes_ > kHeaderLimit) return refuse(431);
    if (ec == http::error::need_more) break;
    if (ec == http::error::header_limit) return refuse(431);
    if (ec == http::error::body_limit) return refuse(413);
    if (ec) return refuse(400);  // the bytes were not HTTP
  }
  if (parser_->is_done()) return Step::ready;
  if (framing_bytes_ + buffer_.size() > kHeaderLimit) return refuse(431);
  return Step::need_more;
}

}  // namespace score_server
