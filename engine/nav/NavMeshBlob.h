// The check a navigation blob passes before Detour reads it: Detour itself trusts every count
// and index inside the data, so a damaged file would read or write outside the buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

/// True when `data` is one whole Detour tile of this library's format: magic and version, sizes
/// implied by the header's counts equal to `size`, and every index inside the data in range.
/// Otherwise false with `why` saying what is wrong.
bool CheckNavMeshBlob(const std::uint8_t* data, std::size_t size, std::string& why);

}  // namespace engine
