/*
 * Formats a number that arrives as decimal text, working on its digits instead of a floating-point
 * value. Format first tries the pattern as a StandardFormat, whose letter PictureOf turns into an
 * equivalent picture; other patterns are pictures already. FormatPicture splits the picture into
 * sections for positive, negative and zero values, picks one, and has it round the digits and then
 * render them. The tokens are views into the pattern, so the pattern must outlive the Pictures
 * built from it.
 */
#include "foundation/text/NumberPatterns.h"

#include "foundation/text/PatternToken.h"
#include "foundation/text/StringHelper.h"

#include <algorithm>
#include <vector>

namespace Dravik::NumberPatterns {
namespace {

/// The digits of a number's magnitude, without leading or trailing zeros.
struct Digits {
    /// Moves the point `shift` places to the right, then rounds halves away from zero.
    Digits(std::string_view magnitude, size_t shift, size_t decimals) {
        const size_t point = std::min(magnitude.find('.'), magnitude.size());
        // The extra zero in front takes a carry out of the highest digit: "9.96" with one decimal
        // becomes "0996", rounds to "1006" and leaves Whole "10" and an empty Fraction.
        std::string all = "0";
        all.append(magnitude.substr(0, point)).append(magnitude.substr(std::min(point + 1, magnitude.size())));
        const size_t wholeCount = 1 + point + shift;
        // One digit beyond the kept decimals stays, as it alone decides the rounding. Short input
        // is filled up with zeros.
        all.resize(wholeCount + decimals + 1, '0');

        if (all.back() >= '5') {
            size_t place = all.size() - 2;
            for (; all[place] == '9'; --place)
                all[place] = '0';
            ++all[place];
        }
        Whole = all.substr(0, wholeCount);
        // With nothing but zeros the search gives npos and Whole ends up empty, which IsZero
        // relies on.
        Whole.erase(0, Whole.find_first_not_of('0'));
        Fraction = all.substr(wholeCount, decimals);
        Fraction.erase(Fraction.find_last_not_of('0') + 1);
    }

    bool IsZero() const { return Whole.empty() && Fraction.empty(); }

    std::string Whole;
    std::string Fraction;
};

/// One section of a pattern such as "#,0.0%".
class Picture {
public:
    void Add(const PatternToken& token) {
        if (token.Symbol == '0' || token.Symbol == '#') {
            (_hasPoint ? _fractionPlaces : _wholePlaces) += token.Text;
        } else if (token.Symbol == ',' && !_hasPoint && !_wholePlaces.empty()) {
            // A comma after a whole place and before the point switches grouping on and leaves no
            // token. Elsewhere it is literal text.
            _isGrouped = true;
            return;
        } else if (token.Symbol == '.') {
            if (_hasPoint)
                return;
            _hasPoint = true;
        } else if (token.Symbol == '%') {
            _shift += 2;
        }
        _tokens.push_back(token);
    }

    // Empty quotes still add a token, so "0;;''" has a zero section that prints nothing instead of
    // falling back to the positive one.
    bool IsEmpty() const { return _tokens.empty(); }
    Digits Round(std::string_view magnitude) const { return {magnitude, _shift, _fractionPlaces.size()}; }

    std::string Render(Digits digits) const {
        // The places from the first '0' on must be filled: "#00" requires two digits, so 5 becomes
        // "05".
        const size_t requiredWhole = _wholePlaces.size() - std::min(_wholePlaces.find('0'), _wholePlaces.size());
        digits.Whole.insert(0, std::max(requiredWhole, digits.Whole.size()) - digits.Whole.size(), '0');
        // Without a '0' among the places, rfind gives npos, and adding 1 wraps it to a minimum of
        // zero digits.
        digits.Fraction.resize(std::max(_fractionPlaces.rfind('0') + 1, digits.Fraction.size()), '0');

        std::string text;
        std::string_view whole = digits.Whole;
        std::string_view fraction = digits.Fraction;
        size_t wholePlacesLeft = _wholePlaces.size();
        for (const auto& [tokenText, symbol] : _tokens) {
            if (symbol == '.') {
                // Writes whole digits that no place has taken yet, as with ".00", which turns 12.5
                // into "12.50".
                AppendWhole(text, whole, 0);
                text += fraction.empty() ? "" : ".";
            } else if (symbol != '0' && symbol != '#') {
                text += tokenText;
            } else if (wholePlacesLeft > 0) {
                wholePlacesLeft -= tokenText.size();
                // The first place also takes the digits that exceed the pattern. For 1234567 in
                // "#,0", the '#' writes "1,234,56" and the '0' writes "7".
                AppendWhole(text, whole, wholePlacesLeft);
            } else {
                text += fraction.substr(0, tokenText.size());
                fraction.remove_prefix(std::min(tokenText.size(), fraction.size()));
            }
        }
        return text;
    }

private:
    /// Consumes the digits that the places further right have no room for.
    void AppendWhole(std::string& text, std::string_view& whole, size_t placesLeft) const {
        while (whole.size() > placesLeft) {
            text += whole.front();
            whole.remove_prefix(1);
            if (_isGrouped && !whole.empty() && whole.size() % 3 == 0)
                text += ',';
        }
    }

    std::vector<PatternToken> _tokens;
    std::string _wholePlaces;
    std::string _fractionPlaces;
    size_t _shift = 0;
    bool _hasPoint = false;
    bool _isGrouped = false;
};

std::string FormatPicture(std::string_view number, std::string_view pattern) {
    std::vector<Picture> sections(1);
    for (const PatternToken& token : TokenizePattern(pattern)) {
        if (token.Symbol == ';')
            sections.resize(sections.size() + token.Text.size());
        else
            sections.back().Add(token);
    }
    // Absent sections become empty ones, and sections after the third are dropped.
    sections.resize(3);
    const Picture& positive = sections[0];
    const Picture& negative = sections[1];
    const Picture& zero = sections[2];

    const bool isNegative = number.starts_with('-');
    const Picture& picture = isNegative && !negative.IsEmpty() ? negative : positive;
    const Digits digits = picture.Round(number.substr(isNegative ? 1 : 0));
    // Tested after rounding, so "-0.001" in "0.00" gives "0.00" without a minus sign.
    if (digits.IsZero())
        return (zero.IsEmpty() ? positive : zero).Render(digits);
    return std::string(isNegative && negative.IsEmpty() ? "-" : "").append(picture.Render(digits));
}

std::optional<std::string> PictureOf(const StandardFormat& format) {
    const std::string decimals(format.Digits.value_or(2), '0');
    switch (format.Letter) {
    case 'D':
    case 'd': return std::string(std::max<size_t>(format.Digits.value_or(1), 1), '0');
    case 'F':
    case 'f': return "0." + decimals;
    case 'N':
    // "N0" gives "#,0." with a bare point, which Render leaves out when there is no fraction.
    case 'n': return "#,0." + decimals;
    case 'P':
    case 'p': return "#,0." + decimals + "%";
    default: return std::nullopt;
    }
}

} // namespace

std::optional<StandardFormat> StandardFormat::Parse(std::string_view format) {
    const auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    if (format.empty() || format.size() > 3 || !isLetter(format.front()) ||
        format.find_first_not_of("0123456789", 1) != std::string_view::npos)
        return std::nullopt;
    // For a lone letter TryParse gets empty text and yields no value, so PictureOf applies its
    // default count.
    return StandardFormat{format.front(), StringHelper::TryParse<size_t>(format.substr(1))};
}

std::string Format(std::string_view number, std::string_view format) {
    if (format.empty())
        return std::string(number);
    const auto standard = StandardFormat::Parse(format);
    if (!standard)
        return FormatPicture(number, format);
    const auto picture = PictureOf(*standard);
    return picture ? FormatPicture(number, *picture) : std::string(number);
}

} // namespace Dravik::NumberPatterns
