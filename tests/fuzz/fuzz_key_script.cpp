// libFuzzer target: the key-script parser over arbitrary text. Besides the sanitizers' findings
// it traps when a script it accepts breaks what the machine relies on: at most
// SCRIPT_MAX_EVENTS events in the order of their moments, snap names inside the name pool and
// ended there, and key words only for key events; or when a refusal gives no reason.
#include <string>

#include "fuzz_machine.h"
#include "platform/machine/internal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  pc::ParsedScript script;
  std::string error;
  if (!pc::parse_key_script(text, script, error)) {
    fuzz::require(!error.empty() && script.events.empty());
    return 0;
  }
  fuzz::require(script.events.size() <= pc::SCRIPT_MAX_EVENTS);
  fuzz::require(script.names.size() <= pc::SCRIPT_NAME_POOL);
  for (size_t i = 0; i < script.events.size(); ++i) {
    const pc::ScriptEvent& e = script.events[i];
    if (i > 0) fuzz::require(script.events[i - 1].at_clock <= e.at_clock);
    fuzz::require(e.at_clock <= static_cast<uint64_t>(pc::SCRIPT_MAX_SECONDS * 2 * pc::PIT_CLOCK_HZ));
    if (e.kind == pc::ScriptEventKind::SNAP) {
      fuzz::require(e.name_offset < script.names.size());
      fuzz::require(script.names.find('\0', e.name_offset) != std::string::npos);
      fuzz::require(script.names[e.name_offset] != '\0');
    } else {
      fuzz::require(e.kind == pc::ScriptEventKind::KEY && e.key_word != 0);
    }
  }
  return 0;
}
