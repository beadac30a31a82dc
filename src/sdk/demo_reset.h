#pragma once
// Tests and automation: puts the desktop SDKs back to a fresh start (as a new process would
// find them), after the engine's own state has been reset.
namespace sdk::demo {

void ResetWrapper();
void ResetAll();

}  // namespace sdk::demo
