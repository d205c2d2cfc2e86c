#pragma once
// The name of the disc type the CD components report, shared by the ripper
// and the burner.

#include <QString>

#include <cstdint>
#include <optional>

// The text of a DiscType 0..8 ("CD-ROM" .. "DVD-RAM"); nothing for another
// value.
std::optional<QString> DiscTypeText(int32_t discType);
