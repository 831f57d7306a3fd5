#pragma once

#include "foundation/time/DateTime.h"
#include "foundation/time/TimeSpan.h"

#include <string>
#include <string_view>

/// The date and time half of FormatText, which describes the patterns.
namespace Dravik::TimePatterns {

std::string Format(DateTime time, std::string_view pattern);
std::string Format(TimeSpan span, std::string_view pattern);

} // namespace Dravik::TimePatterns
