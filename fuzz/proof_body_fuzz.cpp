// The score server's POST /verify body (JSON from anyone): any bytes are refused with a code,
// never accepted without a seed the server signed, and never crash the server.
#include <nlohmann/json.hpp>

#include "fuzz_support.h"
#include "proof.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static score_server::ProofService proofs(std::string(32, 'f'), [] {
    rules::RuleData d;
    d.pieces = {{{{0, 0}}}, {{{0, 0}, {0, 1}}}};
    return d;
  }());
  const auto result = proofs.verify(fuzz::Text(data, size));
  const auto* answer = std::get_if<score_server::Answer>(&result);
  fuzz::Require(answer != nullptr, "no proof is accepted without a seed this server signed");
  if (answer) {
    fuzz::Require(answer->status == 400, "a refused proof answers 400");
    const auto doc = nlohmann::json::parse(answer->body, nullptr, false);
    fuzz::Require(doc.is_object() && doc.contains("error"), "a refusal names its code");
  }
  return 0;
}
