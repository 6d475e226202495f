// libFuzzer target: the save reader must read or refuse any text, never crash or hang, and
// what it reads must write out and read back to the same record.

#include "game/data/SaveDocument.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  lh::PlayerPersistentData record;
  if (lh::SaveDocument::Read(text, record)) {
    lh::PlayerPersistentData again;
    if (!lh::SaveDocument::Read(lh::SaveDocument::Write(record), again) || !(again == record)) std::abort();
  }
  std::string pretty;
  lh::SaveDocument::Pretty(text, pretty);
  return 0;
}
