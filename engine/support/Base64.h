// Base64 (RFC 4648, with padding) for the logo's bytes in JSON documents.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace seismoterra {

std::string EncodeBase64(const std::vector<std::uint8_t>& bytes);
// Nothing for text that is not padded base64.
std::optional<std::vector<std::uint8_t>> DecodeBase64(std::string_view text);

}  // namespace seismoterra
