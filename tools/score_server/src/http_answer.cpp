/*
 * Maps a request to a submission or an error, and a finished store call to an answer, then
 * serializes answers as HTTP/1.1. read_request runs before the store and outcome_answer after it;
 * both report failures as an Answer, so answer_bytes is the one place that writes the status line
 * and headers. One table ties each status to its reason phrase and its JSON error code. The
 * functions share no mutable state.
 */
#include "http_answer.hpp"

#include <cstdio>

#include "answer_json.hpp"
#include "query_string.hpp"

namespace score_server {
namespace {

constexpr std::string_view kPath = "/get_send_score";

struct StatusText {
  int status;
  const char* reason;   // of the status line
  const char* code;     // "error" of the JSON body
  const char* message;  // its "message", when the HTTP layer answers on its own
};

constexpr StatusText kStatusTexts[] = {
    {200, "OK", "", ""},
    {204, "No Content", "", ""},
    {400, "Bad Request", "bad_request", "malformed request"},
    {403, "Forbidden", "origin_not_allowed", "this origin may not send that request here"},
    {404, "Not Found", "not_found", "no such path; use GET /get_send_score"},
    {405, "Method Not Allowed", "method_not_allowed", "only GET is served"},
    {408, "Request Timeout", "timeout", "request timed out"},
    {413, "Payload Too Large", "payload_too_large", "request too large"},
    {431, "Request Header Fields Too Large", "headers_too_large", "request line, headers and trailers too large"},
    {500, "Internal Server Error", "server_error", "internal error"},
    {503, "Service Unavailable", "unavailable", "the score store is unavailable; try again"},
};

// A status without a row gets the 500 row, so 418 is sent as 500. That row must stay in the table:
// without it this call would recurse without end.
const StatusText& status_text(int status) {
  for (const auto& t : kStatusTexts) {
    if (t.status == status) return t;
  }
  return status_text(500);
}

Answer json_error(int status, std::string_view message, std::string_view param = {}) {
  return {status, error_json(status_text(status).code, message, param)};
}

}  // namespace

Answer error_answer(int status) {
  const StatusText& t = status_text(status);
  return json_error(t.status, t.message);
}

std::variant<Submission, Answer> read_request(std::string_view method, std::string_view target) {
  // Without a '?' find gives npos and substr keeps the whole target. The path is judged before the
  // method, so a POST to an unknown path gets 404, not 405.
  const std::string_view path = target.substr(0, target.find('?'));
  if (path != kPath) return error_answer(404);
  // Only GET records a score: HEAD would store one without reading the answer.
  if (method != "GET") {
    Answer a = error_answer(405);
    // Makes answer_bytes add the Allow header, which HTTP requires on a 405.
    a.allow_get = true;
    return a;
  }
  const auto params = parse_query(query_of(target));
  if (!params) return json_error(400, "malformed %-escape in the query");
  auto parsed = parse_submission(*params);
  if (const auto* bad = std::get_if<RequestError>(&parsed)) {
    return json_error(400, bad->message, bad->param);
  }
  return std::get<Submission>(std::move(parsed));
}

Answer board_answer(const BoardView& view) { return {200, leaderboard_json(view)}; }

Answer outcome_answer(Outcome outcome) {
  outcome = read_view(std::move(outcome));
  if (const auto* view = std::get_if<BoardView>(&outcome)) return board_answer(*view);
  try {
    // Rethrowing lets the handlers sort the stored exception by type. They are tried in order, so
    // the specific one stands before std::exception. The exception's own text goes to stderr only;
    // the client gets a fixed message.
    std::rethrow_exception(std::get<std::exception_ptr>(outcome));
  } catch (const StoreUnavailable& e) {
    std::fprintf(stderr, "score_server: score store unavailable: %s\n", e.what());
    return error_answer(503);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "score_server: could not store a score: %s\n", e.what());
    return json_error(500, "the score could not be stored");
  } catch (...) {
    std::fprintf(stderr, "score_server: could not store a score\n");
    return json_error(500, "the score could not be stored");
  }
}

std::string answer_bytes(const Answer& answer, int keep_alive_max, int idle_seconds, bool head_only,
                         std::string_view cors, bool vary_origin) {
  const bool keep_open = keep_alive_max > 0;
  const StatusText& t = status_text(answer.status);
  std::string out;
  out.reserve(answer.body.size() + 192);
  out += "HTTP/1.1 ";
  out += std::to_string(t.status);
  out += ' ';
  out += t.reason;
  out += "\r\n";
  // Headers in name order, as clients of the earlier server saw them.
  out += cors;
  if (answer.allow_get) out += "Allow: GET\r\n";
  out += "Cache-Control: no-store\r\n";
  // HTTP/1.1 connections persist by default, so only closing has to be announced.
  if (!keep_open) out += "Connection: close\r\n";
  const bool no_content = answer.status == 204;  // a preflight's answer: no body, no length
  if (!no_content) {
    // The full body size is stated even when head_only leaves the body out below, so a HEAD answer
    // tells the length without the content.
    out += "Content-Length: ";
    out += std::to_string(answer.body.size());
    out += "\r\nContent-Type: application/json; charset=utf-8\r\n";
  }
  if (keep_open) {
    out += "Keep-Alive: timeout=";
    out += std::to_string(idle_seconds);
    out += ", max=";
    out += std::to_string(keep_alive_max);
    out += "\r\n";
  }
  // Sent even when cors is empty: a cache must not reuse an answer lacking the cross-origin
  // headers for an origin that would get them.
  if (vary_origin) out += "Vary: Origin\r\n";
  out += "\r\n";
  if (!head_only && !no_content) out += answer.body;
  return out;
}

}  // namespace score_server
