#pragma once

#include <string>
#include <string_view>

#include "platform/core/Calendar.h"
#include "platform/core/Date.h"

namespace bramblet::DateText {

// `date` written with the calendar locale's own pattern for a template of fields
// ("EEEE", "EEE", "EEEMMMd", "MMMd", "yMMMd", "jmm", "j"), in the calendar's time zone.
// "j" and "jmm" follow the locale's 12- or 24-hour habit.
std::string format(Date date, std::string_view skeleton, const Calendar& calendar);

}  // namespace bramblet::DateText
