// One connection to Redis, for the store's own threads: commands can be queued and sent in
// one write (pipelined), their replies read back in order.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct redisContext;
struct redisReply;

namespace score_server {

struct ReplyDeleter {
  void operator()(redisReply* r) const;
};
using Reply = std::unique_ptr<redisReply, ReplyDeleter>;

class RedisConnection {
 public:
  // Connects (one second to do so, two for each reply later); throws StoreUnavailable.
  RedisConnection(const std::string& host, int port);
  ~RedisConnection();
  RedisConnection(const RedisConnection&) = delete;
  RedisConnection& operator=(const RedisConnection&) = delete;

  // Queues a command without waiting for its reply.
  void send(const std::vector<std::string_view>& args);
  // The reply to the oldest command sent. Throws StoreUnavailable when the connection fails
  // (it is then broken for good) or Redis answers that it cannot serve now (loading, busy,
  // out of memory...), runtime_error on any other error reply — except NOSCRIPT, which is
  // handed back as the reply: the caller loads its script again.
  Reply receive();
  Reply command(const std::vector<std::string_view>& args) {
    send(args);
    return receive();
  }
  // Loads a Lua script and returns its SHA-1 for EVALSHA.
  std::string load_script(std::string_view source);

  bool broken() const { return broken_; }

 private:
  redisContext* ctx_ = nullptr;
  bool broken_ = false;
};

bool is_noscript(const redisReply* r);

// Readers for the parts of a reply; each throws runtime_error("unexpected ... from the store")
// when the reply is not what it should be.
std::int64_t integer_of(const redisReply* r);                   // an integer reply
std::int64_t number_of(const redisReply* r);                    // a whole number sent as text (or nil: 0)
std::string_view text_of(const redisReply* r);                  // a bulk string
const redisReply* element(const redisReply* r, std::size_t i);  // of an array, in range

}  // namespace score_server
