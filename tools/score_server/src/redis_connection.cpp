/*
 * Wraps one blocking hiredis connection. Commands gather in its output buffer until a reply is
 * asked for, and replies come back in sending order, so each send() needs its own receive() before
 * command() can be used again. Failures that may pass become StoreUnavailable and other faults
 * runtime_error. The readers at the end check a reply's type before touching its fields.
 */
#include "redis_connection.hpp"

#include <hiredis/hiredis.h>
#include <sys/time.h>

#include <charconv>
#include <stdexcept>

#include "score_store.hpp"

namespace score_server {
namespace {

constexpr timeval kConnectTimeout{1, 0};
constexpr timeval kCommandTimeout{2, 0};

// Error replies that mean "not now" rather than "never".
constexpr std::string_view kTransientErrors[] = {"LOADING", "BUSY",     "MISCONF",     "READONLY",
                                                 "OOM",     "TRYAGAIN", "CLUSTERDOWN", "MASTERDOWN"};

[[noreturn]] void unexpected() { throw std::runtime_error("unexpected answer from the store"); }

}  // namespace

void ReplyDeleter::operator()(redisReply* r) const { freeReplyObject(r); }

RedisConnection::RedisConnection(const std::string& host, int port) {
  ctx_ = redisConnectWithTimeout(host.c_str(), port, kConnectTimeout);
  if (!ctx_ || ctx_->err) {
    // Copied before redisFree(), since errstr lives inside the context. The destructor does not
    // run when a constructor throws, so the context must be freed here.
    const std::string why = ctx_ ? ctx_->errstr : "cannot allocate a connection";
    if (ctx_) redisFree(ctx_);
    ctx_ = nullptr;
    throw StoreUnavailable(why);
  }
  redisSetTimeout(ctx_, kCommandTimeout);
}

RedisConnection::~RedisConnection() {
  if (ctx_) redisFree(ctx_);
}

void RedisConnection::send(const std::vector<std::string_view>& args) {
  std::vector<const char*> argv;
  std::vector<std::size_t> lens;
  argv.reserve(args.size());
  lens.reserve(args.size());
  for (const auto a : args) {
    argv.push_back(a.data());
    lens.push_back(a.size());
  }
  // The lengths go along because the views need not end in a null byte and may hold one.
  if (redisAppendCommandArgv(ctx_, static_cast<int>(argv.size()), argv.data(), lens.data()) != REDIS_OK) {
    broken_ = true;
    throw StoreUnavailable(ctx_->errstr[0] ? ctx_->errstr : "connection lost");
  }
}

Reply RedisConnection::receive() {
  void* raw = nullptr;
  if (redisGetReply(ctx_, &raw) != REDIS_OK || !raw) {
    // Also reached on a timeout: the late reply could still arrive and be taken for the next
    // command's, so the connection cannot be used further.
    broken_ = true;
    throw StoreUnavailable(ctx_->errstr[0] ? ctx_->errstr : "connection lost");
  }
  Reply r(static_cast<redisReply*>(raw));
  if (r->type == REDIS_REPLY_ERROR) {
    const std::string_view text(r->str, r->len);
    for (const auto prefix : kTransientErrors) {
      // Here broken_ stays false: the error was a complete reply, and the replies after it can
      // still be read.
      if (text.substr(0, prefix.size()) == prefix) throw StoreUnavailable(std::string(text));
    }
    if (is_noscript(r.get())) return r;
    throw std::runtime_error("store error: " + std::string(text));
  }
  return r;
}

std::string RedisConnection::load_script(std::string_view source) {
  Reply r = command({"SCRIPT", "LOAD", source});
  if (r->type != REDIS_REPLY_STRING) throw std::runtime_error("store did not load the script");
  return std::string(r->str, r->len);
}

bool is_noscript(const redisReply* r) {
  return r->type == REDIS_REPLY_ERROR && std::string_view(r->str, r->len).substr(0, 8) == "NOSCRIPT";
}

std::int64_t integer_of(const redisReply* r) {
  if (r->type != REDIS_REPLY_INTEGER) unexpected();
  return r->integer;
}

std::int64_t number_of(const redisReply* r) {
  // A missing key reads as nil, so a counter never incremented counts as 0.
  if (r->type == REDIS_REPLY_NIL) return 0;
  const std::string_view s = text_of(r);
  std::int64_t n = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
  // Text such as "12x" or an empty string is refused, not read in part.
  if (ec != std::errc() || end != s.data() + s.size()) unexpected();
  return n;
}

// The view points into the reply and is valid only while its owner lives; the same holds for
// element().
std::string_view text_of(const redisReply* r) {
  if (r->type != REDIS_REPLY_STRING) unexpected();
  return {r->str, r->len};
}

const redisReply* element(const redisReply* r, std::size_t i) {
  if (r->type != REDIS_REPLY_ARRAY || i >= r->elements) unexpected();
  return r->element[i];
}

}  // namespace score_server
