#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// The store's text ids and price formats, and the date-time texts of shop and lucky-bag rows: local times written
/// year-month-day, a blank and the time of day, where "0" means no date. A text that is missing or does not read as a
/// date answers false to every question.
namespace Dravik::ZQ::BillingUtility {

inline constexpr int32_t GoodsNameText = 89927015;
inline constexpr int32_t LimitInfoText = 89927018;
inline constexpr int32_t TimeText = 89927020;
inline constexpr int32_t DayHourText = 89900005;
inline constexpr int32_t HourMinuteText = 89900006;
inline constexpr int32_t MinuteSecondText = 89900007;
inline constexpr int32_t RemainTimeText = 89927030;
inline constexpr int32_t BuyTimesText = 89927029;
inline constexpr int32_t OnSaleText = 89927027;
inline constexpr int32_t HotSaleText = 89927028;
inline constexpr std::string_view CashText = "$ {0}";
inline constexpr std::string_view PriceText = "{0}";
inline constexpr std::string_view NoTimeText = "0";

/// The time left until `time`: days and hours from a day on, minutes and seconds under an hour, else hours and
/// minutes. False, and an empty text, once it has passed.
bool GetTimeText(const std::optional<std::string>& time, std::string& remainTimeText);
/// The month and day of a date ("2024-05-01 10:00:00" gives "05-01"); empty for a missing text.
std::string GetDateText(const std::optional<std::string>& time);
bool CheckDateTimeIsBefore(const std::optional<std::string>& time);
bool CheckDateTimeIsAfter(const std::optional<std::string>& time);

} // namespace Dravik::ZQ::BillingUtility
