// SPDX-License-Identifier: MIT
// Angle texts: a tokenizer for the marks, signs, letters and numbers, the grammar of
// one angle over its tokens, the splitting of a pair, and the writer.
#include <geoconv/textutil/DmsText.h>

#include <geoconv/textutil/MessageText.h>
#include <geoconv/textutil/NumberScan.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr double kMinutesPerDegree = 60;
constexpr double kSecondsPerMinute = 60;
// The most characters of the text quoted in a message.
constexpr std::size_t kQuotedChars = 80;

// Blanks make one token per character, so a run of blanks is a run of tokens, and the code below
// skips runs rather than single tokens.
enum class Kind { Number, Degree, Minute, Second, Colon, Sign, Hemisphere, Blank, Comma };

// A token holds offsets and no characters, so the text it was cut from must go with it wherever it
// is passed.
struct Token {
    Kind kind;
    std::size_t begin;  // byte offsets into the text
    std::size_t end;
    // For the kinds not named here letter is 0.
    char letter;  // Sign: '+' or '-'; Hemisphere: N S E W
};

// A spelling of a mark, a sign or a blank beyond single ASCII characters.
struct Spelling {
    const char* bytes;
    Kind kind;
    char letter;
};

// No spelling is the beginning of another, so the order of the rows does not change what is found.
// The letter column goes into the token, which is how U+2212 and the en dash end up as a plain
// '-'.
const Spelling kSpellings[] = {
    {"\xC2\xB0", Kind::Degree, 0},      // ° degree sign
    {"\xC2\xBA", Kind::Degree, 0},      // º masculine ordinal, typed for it
    {"\xCB\x9A", Kind::Degree, 0},      // ˚ ring above
    {"\xE5\xBA\xA6", Kind::Degree, 0},  // 度
    {"\xE2\x80\xB2", Kind::Minute, 0},  // ′ prime
    {"\xE2\x80\x99", Kind::Minute, 0},  // ’ right single quotation mark
    {"\xC2\xB4", Kind::Minute, 0},      // ´ acute accent
    {"\xE5\x88\x86", Kind::Minute, 0},  // 分
    {"\xE2\x80\xB3", Kind::Second, 0},  // ″ double prime
    {"\xE2\x80\x9D", Kind::Second, 0},  // ” right double quotation mark
    {"\xE7\xA7\x92", Kind::Second, 0},  // 秒
    {"\xE2\x88\x92", Kind::Sign, '-'},  // − minus sign
    {"\xE2\x80\x93", Kind::Sign, '-'},  // – en dash
    {"\xC2\xA0", Kind::Blank, 0},       // no-break space
    {"\xE2\x80\x89", Kind::Blank, 0},   // thin space
    {"\xE2\x80\xAF", Kind::Blank, 0},   // narrow no-break space
    {"\xE3\x80\x80", Kind::Blank, 0},   // ideographic space
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string Quoted(std::string_view text) { return "'" + geoconv::MessageText(text, kQuotedChars) + "'"; }

// The length of the UTF-8 character at text[pos] (1 for a byte of no valid sequence).
std::size_t CharLength(std::string_view text, std::size_t pos)
{
    // Where char is signed, a byte from 0x80 up is negative and the shifts below would not see its
    // lead bits; hence the unsigned copy.
    const auto c = static_cast<unsigned char>(text[pos]);
    // The lead byte gives the length: 0xC2 >> 5 is 6, so two bytes; 0xE5 >> 4 is 0xE, so three. A
    // continuation byte matches none of the patterns and counts as one.
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    if (pos + n > text.size()) return 1;
    for (std::size_t i = 1; i < n; ++i)
        if ((static_cast<unsigned char>(text[pos + i]) & 0xC0) != 0x80) return 1;
    return n;
}

// The tokens of text; false and message (the reason, naming the character) for one
// that has no place in an angle text. Two minute marks in a row are one second mark.
bool Tokenize(std::string_view text, std::vector<Token>& tokens, std::string& message)
{
    tokens.clear();
    std::size_t pos = 0;
    while (pos < text.size()) {
        const char c = text[pos];
        Token t{Kind::Blank, pos, pos + 1, 0};
        if (IsDigit(c)) {
            std::size_t end = pos;
            while (end < text.size() && IsDigit(text[end])) ++end;
            // A point belongs to a number only with a digit after it. In "12." the number ends at
            // 2, and the point is then refused as a character of its own; the second point of
            // "1.2.3" goes the same way.
            if (end + 1 < text.size() && text[end] == '.' && IsDigit(text[end + 1])) {
                ++end;
                while (end < text.size() && IsDigit(text[end])) ++end;
            }
            t = Token{Kind::Number, pos, end, 0};
        } else if (c == ' ' || c == '\t') {
            t.kind = Kind::Blank;
        } else if (c == '+' || c == '-') {
            t = Token{Kind::Sign, pos, pos + 1, c};
        } else if (c == ':') {
            t.kind = Kind::Colon;
        } else if (c == ',') {
            t.kind = Kind::Comma;
        } else if (c == 'd') {
            t.kind = Kind::Degree;
        } else if (c == '\'' || c == 'm') {
            t.kind = Kind::Minute;
        } else if (c == '"' || c == 's') {
            t.kind = Kind::Second;
        } else if (c == 'N' || c == 'S' || c == 'E' || c == 'W') {
            t = Token{Kind::Hemisphere, pos, pos + 1, c};
        } else {
            bool found = false;
            for (const auto& s : kSpellings) {
                const std::size_t n = std::strlen(s.bytes);
                // compare cuts its range at the end of the text, so a spelling longer than the
                // rest compares unequal and nothing is read past the end.
                if (text.compare(pos, n, s.bytes) == 0) {
                    t = Token{s.kind, pos, pos + n, s.letter};
                    found = true;
                    break;
                }
            }
            if (!found) {
                // The whole UTF-8 character is quoted, so that the message does not carry half of
                // one.
                const std::size_t n = CharLength(text, pos);
                message = Quoted(text.substr(pos, n)) + " has no place in an angle";
                return false;
            }
        }
        // '' (or ′′, ’’) written for the seconds.
        if (t.kind == Kind::Minute && !tokens.empty() && tokens.back().kind == Kind::Minute
            && tokens.back().end == t.begin
            && text.substr(tokens.back().begin, tokens.back().end - tokens.back().begin)
                   == text.substr(t.begin, t.end - t.begin)) {
            // The token before is widened instead of a new one being added: in 27'' the first ' is
            // already stored as a minute mark and becomes a second mark of two characters. A third
            // ' then meets a second mark and starts a minute mark of its own. The two must touch
            // and be spelled alike, so 'm is not merged.
            tokens.back().kind = Kind::Second;
            tokens.back().end = t.end;
        } else {
            tokens.push_back(t);
        }
        // Each branch leaves t.end beyond pos, which is what makes the loop end.
        pos = t.end;
    }
    return true;
}

bool IsMark(Kind k) { return k == Kind::Degree || k == Kind::Minute || k == Kind::Second; }
// Call it for marks only, since any other kind would also give 2. The result indexes kUnitNames
// and is compared with the position of a field, so the order degrees, minutes, seconds is fixed.
int UnitOf(Kind k) { return k == Kind::Degree ? 0 : k == Kind::Minute ? 1 : 2; }

const char* const kUnitNames[] = {"degrees", "minutes", "seconds"};

// One angle over tokens[first, last) of text (blanks at either end allowed).
bool ReadTokens(std::string_view text, const std::vector<Token>& tokens, std::size_t first, std::size_t last,
                double& degrees, CDmsText::Axis& axis, std::string& message)
{
    while (first < last && tokens[first].kind == Kind::Blank) ++first;
    while (last > first && tokens[last - 1].kind == Kind::Blank) --last;
    // This must come before whole is formed, because tokens[last - 1] does not exist in an empty
    // range.
    if (first == last) {
        message = "an empty text is no angle";
        return false;
    }
    // Only the range asked for is quoted, so for a pair the message names the one side that is
    // wrong.
    const std::string_view whole = text.substr(tokens[first].begin, tokens[last - 1].end - tokens[first].begin);
    // A refusal writes nothing but message; degrees and axis are assigned in the last lines, which
    // keeps them untouched on failure.
    auto fail = [&](const std::string& why) {
        message = Quoted(whole) + " is no angle: " + why;
        return false;
    };

    char sign = 0;
    // The sign must be followed by a number at once, so "-N39" is refused here, while in "N-39"
    // the sign reaches the loop below and is refused there.
    if (tokens[first].kind == Kind::Sign) {
        sign = tokens[first].letter;
        ++first;
        if (first == last || tokens[first].kind != Kind::Number)
            return fail("a sign stands directly before the first number");
    }
    char hemisphere = 0;
    // A letter is taken from one end only. In "N39N" the second one stays in the range, and the
    // loop below refuses it.
    if (tokens[first].kind == Kind::Hemisphere) {
        hemisphere = tokens[first].letter;
        ++first;
    } else if (tokens[last - 1].kind == Kind::Hemisphere) {
        hemisphere = tokens[last - 1].letter;
        --last;
    }
    while (first < last && tokens[first].kind == Kind::Blank) ++first;
    while (last > first && tokens[last - 1].kind == Kind::Blank) --last;
    // Reached for a letter alone, such as "N". From here on the range is not empty and has no
    // blank at either end.
    if (first == last) return fail("it holds no number");

    // The fields: each number with the unit of its mark, or -1 while unmarked.
    struct Field {
        // The index of the number in tokens; its value is read only once the form of the whole
        // angle is known to be right.
        std::size_t token;
        int unit;
    };
    Field fields[3];
    int count = 0;
    bool colons = false;
    bool marks = false;
    bool blanks = false;
    for (std::size_t i = first; i < last; ++i) {
        const Token& t = tokens[i];
        switch (t.kind) {
        case Kind::Number:
            // This test also guards the array: a fourth number would be written behind fields[2].
            if (count == 3) return fail("it holds more than three numbers");
            if (count > 0 && tokens[i - 1].kind == Kind::Number) return fail("two numbers run together");
            fields[count++] = Field{i, -1};
            break;
        case Kind::Degree:
        case Kind::Minute:
        case Kind::Second:
            // A mark belongs to the latest number, even with blanks between them. A number that
            // has its unit takes no second mark, so "39°°" fails here.
            if (count == 0 || fields[count - 1].unit >= 0)
                return fail("a mark of the " + std::string(kUnitNames[UnitOf(t.kind)]) + " follows no number");
            fields[count - 1].unit = UnitOf(t.kind);
            marks = true;
            break;
        case Kind::Colon:
            // The neighbour to the right is tested against last and not against the end of tokens,
            // because in a pair the next token may belong to the other angle. The one to the left
            // exists as soon as count is above 0.
            if (count == 0 || tokens[i - 1].kind != Kind::Number || i + 1 >= last || tokens[i + 1].kind != Kind::Number)
                return fail("a colon stands between two numbers, without blanks");
            colons = true;
            break;
        case Kind::Blank: blanks = true; break;
        case Kind::Sign: return fail("a sign stands only at the start");
        case Kind::Hemisphere: return fail("it holds more than one hemisphere letter, or one between its numbers");
        case Kind::Comma: return fail("a comma has no place in one angle (the decimal sign is a point)");
        }
    }
    if (colons && marks) return fail("colons and marks are not mixed");
    // Blanks at the ends and next to an outer letter are dropped before the loop, so "39:54 N" is
    // accepted and "39: 54" is not.
    if (colons && blanks) return fail("colons and blanks are not mixed");
    if (colons && count < 2) return fail("a colon stands between two numbers");
    if (marks) {
        // Every number but the last carries its mark; the last may take the unit after
        // the one before it. The units run from the degrees, one after the other.
        for (int k = 0; k < count; ++k) {
            // In "39°54.4517" the second number has no mark and takes unit 0 + 1, the minutes. In
            // "39 54'" the first number is the unmarked one, and the text is refused.
            if (fields[k].unit < 0) {
                // (k > 0: some number carries a mark; the one before is checked already.)
                if (k != count - 1 || k == 0) return fail("every number but the last carries its mark");
                fields[k].unit = fields[k - 1].unit + 1;
            }
            // The unit must equal the position, so none can be left out: in 39°27" the seconds are
            // unit 2 at position 1.
            if (fields[k].unit != k)
                return fail(k == 0
                                ? "it begins with the " + std::string(kUnitNames[fields[k].unit]) + ", not the degrees"
                                : "the " + std::string(kUnitNames[fields[k].unit]) + " follow the "
                                      + kUnitNames[fields[k - 1].unit]);
        }
    }
    // Fields that are not written count as zero. With colons or blanks the position alone gives
    // the unit.
    double value[3] = {0, 0, 0};
    for (int k = 0; k < count; ++k) {
        const Token& t = tokens[fields[k].token];
        const std::string_view number = text.substr(t.begin, t.end - t.begin);
        // A fraction in an earlier field would overlap with the field after it, as in "39.5 30".
        if (k < count - 1 && number.find('.') != std::string_view::npos)
            return fail("only the last number has a fraction");
        if (!geoconv::ScanWholeDouble(number, value[k])) return fail(Quoted(number) + " is no number");
        // The negated test refuses a value that is not a number as well. The degrees are not
        // tested here, as their limit applies to the sum.
        if (k > 0 && !(value[k] < 60))
            return fail("the " + std::string(kUnitNames[k]) + " " + std::string(number) + " are not below 60");
    }
    // For 39°54'27.1": 27.1 / 60 is 0.451667, 54.451667 / 60 is 0.907528, and the result is
    // 39.907528.
    double result = value[0] + (value[1] + value[2] / kSecondsPerMinute) / kMinutesPerDegree;
    // result is still the magnitude, so this limit and the two below hold for both directions.
    if (!(result <= CDmsText::kMaxDegrees)) return fail("it is more than 360 degrees");

    CDmsText::Axis found = CDmsText::axisNone;
    bool negative = sign == '-';
    if (hemisphere != 0) {
        const bool latitude = hemisphere == 'N' || hemisphere == 'S';
        const bool south = hemisphere == 'S' || hemisphere == 'W';
        found = latitude ? CDmsText::axisLatitude : CDmsText::axisLongitude;
        // Only contradictions are refused; "+39N" and "-39S" pass.
        if ((sign == '-' && !south) || (sign == '+' && south))
            return fail(std::string("the sign ") + sign + " and the letter " + hemisphere + " contradict each other");
        if (latitude && result > CDmsText::kMaxLatitude) return fail("a latitude is at most 90 degrees");
        if (!latitude && result > CDmsText::kMaxLongitude)
            return fail("a longitude with E or W is at most 180 degrees");
        // The letter replaces the sign and is not combined with it, so "-39S" gives -39 and not
        // 39.
        negative = south;
    }
    // Zero is kept positive: "-0" and "0S" give 0 and not a negative zero.
    degrees = negative && result != 0 ? -result : result;
    axis = found;
    return true;
}

// Checked before the tokenizer runs. A token takes at least one byte, so the limit also bounds the
// tokens and the number of splits that ReadPair tries.
bool TooLong(std::string_view text, std::string& message)
{
    if (text.size() <= CDmsText::kMaxTextBytes) return false;
    message = Quoted(text) + " is no angle: it is longer than " + std::to_string(CDmsText::kMaxTextBytes) + " bytes";
    return true;
}

// Puts v in decimal digits, zero-padded to width.
void PutDigits(std::string& out, std::uint64_t v, int width)
{
    // width is a minimum and cuts nothing: 5 at width 2 gives 05, 123 gives 123.
    const std::string digits = std::to_string(v);
    for (int i = static_cast<int>(digits.size()); i < width; ++i) out += '0';
    out += digits;
}

}  // namespace

// The whole token range is one angle here; ReadPair uses the same ReadTokens on parts of it.
bool CDmsText::Read(std::string_view text, double& degrees, Axis& axis, std::string& message)
{
    if (TooLong(text, message)) return false;
    std::vector<Token> tokens;
    std::string why;
    // The reason goes into a string of its own because the message puts the quoted text before it.
    if (!Tokenize(text, tokens, why)) {
        message = Quoted(geoconv::TrimSpace(text)) + " is no angle: " + why;
        return false;
    }
    return ReadTokens(text, tokens, 0, tokens.size(), degrees, axis, message);
}

// The end of the first angle is not decided in advance. Each possible split is tried with
// ReadTokens on both sides, the whole text is tried as one angle, and the pair is accepted only if
// exactly one reading is left. Both results are stored at the very end, so a refusal leaves them
// as they were.
bool CDmsText::ReadPair(std::string_view text, Order order, double& latitude, double& longitude, std::string& message)
{
    if (TooLong(text, message)) return false;
    const std::string quoted = Quoted(geoconv::TrimSpace(text));
    std::vector<Token> tokens;
    std::string why;
    if (!Tokenize(text, tokens, why)) {
        message = quoted + " is no pair of angles: " + why;
        return false;
    }
    if (geoconv::TrimSpace(text).empty()) {
        message = "an empty text is no pair of angles";
        return false;
    }

    // The places where the text may split: a comma alone where there is one, else each
    // run of blanks and each place where a mark or letter meets a number, sign or letter.
    struct Split {
        std::size_t leftEnd;  // tokens[0, leftEnd) and tokens[rightBegin, size)
        std::size_t rightBegin;
    };
    std::vector<Split> splits;
    std::size_t commas = 0;
    for (std::size_t i = 0; i < tokens.size(); ++i)
        if (tokens[i].kind == Kind::Comma) {
            ++commas;
            // The comma lies in neither side. A second comma would overwrite this split, but such
            // a text is refused right after the loop.
            splits.assign(1, Split{i, i + 1});
        }
    if (commas > 1) {
        message = quoted + " is no pair of angles: it holds more than one comma";
        return false;
    }
    if (commas == 0) {
        // Kept apart so that the splits at blanks come first in the list. The order has no effect
        // on which pair is accepted, only on which reason is reported.
        std::vector<Split> touching;
        for (std::size_t i = 1; i < tokens.size(); ++i) {
            const Kind left = tokens[i - 1].kind;
            const Kind right = tokens[i].kind;
            // Only the first blank of a run gets here, so a run gives one split. Blanks that begin
            // the text give none, and those that end it are dropped by the test of j.
            if (right == Kind::Blank && left != Kind::Blank) {
                std::size_t j = i;
                while (j < tokens.size() && tokens[j].kind == Kind::Blank) ++j;
                if (j < tokens.size()) splits.push_back(Split{i, j});
            } else if ((IsMark(left) || left == Kind::Hemisphere)
                       && (right == Kind::Number || right == Kind::Sign || right == Kind::Hemisphere)) {
                // Many of these places lie inside an angle and fail later. In 27.1"N116 the text
                // may split before N and after it; when the second angle ends in E, the first
                // choice would give it two letters, so only the second survives.
                touching.push_back(Split{i, i});
            }
        }
        splits.insert(splits.end(), touching.begin(), touching.end());
    }

    // Each split whose two sides are angles; for the message, the first split with the
    // fewest sides that are not, and what is wrong with one of them.
    struct Reading {
        double degrees[2];
        Axis axis[2];
    };
    std::vector<Reading> readings;
    // One more than the two sides that can fail, so the first failed split is recorded whatever it
    // is.
    int fewestFaults = 3;
    std::string fault;
    for (const Split& s : splits) {
        Reading r{};
        std::string sides[2];
        const bool left = ReadTokens(text, tokens, 0, s.leftEnd, r.degrees[0], r.axis[0], sides[0]);
        const bool right = ReadTokens(text, tokens, s.rightBegin, tokens.size(), r.degrees[1], r.axis[1], sides[1]);
        if (left && right) {
            readings.push_back(r);
            continue;
        }
        const int faults = (left ? 0 : 1) + (right ? 0 : 1);
        // Strictly less, so the earliest of equal splits keeps its reason. For "39°54'N 116°70'E"
        // the split at the blank has one bad side and reports that the minutes 70 are not below
        // 60; the splits after a mark do not displace it.
        if (faults < fewestFaults) {
            fewestFaults = faults;
            fault = left ? sides[1] : sides[0];
        }
    }
    double one = 0;
    Axis oneAxis = axisNone;
    // "39 54" reads as 39°54' and also as 39 and 54, so this reading has to be known too. With a
    // comma it fails by itself, since ReadTokens refuses one. The reason in why is used when there
    // was no place to split.
    const bool isOne = ReadTokens(text, tokens, 0, tokens.size(), one, oneAxis, why);
    if (readings.empty()) {
        if (isOne)
            message = quoted + " is no pair of angles: it holds one angle, and a pair needs a latitude and a longitude";
        else
            message = quoted + " is no pair of angles: " + (splits.empty() ? why : fault);
        return false;
    }
    // "39 54 116 23" gets through: it has too many numbers for one angle, and any split but the
    // middle one takes 116 as minutes or seconds.
    if (readings.size() > 1 || isOne) {
        message = quoted + " is ambiguous: it reads "
                  + (readings.size() == 1
                         ? std::string("as one angle and as two")
                         : std::string(isOne ? "as one angle and " : "") + "as two angles in more than one way")
                  + " (join the two with a comma, or mark their fields)";
        return false;
    }
    const Reading& r = readings.front();
    // The index of the latitude in r, or -1 while undecided; the longitude is then at 1 - lat.
    int lat = -1;
    if (r.axis[0] != axisNone && r.axis[0] == r.axis[1]) {
        message = quoted + " is no pair of angles: both are "
                  + (r.axis[0] == axisLatitude ? "latitudes (N or S)" : "longitudes (E or W)");
        return false;
    }
    // One letter settles both roles, and order counts only when there is none: "116E 39" gives
    // latitude 39 even for orderLatitudeFirst.
    if (r.axis[0] != axisNone)
        lat = r.axis[0] == axisLatitude ? 0 : 1;
    else if (r.axis[1] != axisNone)
        lat = r.axis[1] == axisLatitude ? 1 : 0;
    else if (order == orderLatitudeFirst)
        lat = 0;
    else if (order == orderLongitudeFirst)
        lat = 1;
    if (lat < 0) {
        message = quoted + " is ambiguous: neither angle has a hemisphere letter (N, S, E, W), and which is the"
                           " latitude is not known";
        return false;
    }
    // ReadTokens holds an angle to 90 degrees only if it has N or S, so a latitude without a
    // letter is checked here. A longitude without a letter may still be up to 360.
    if (!(std::fabs(r.degrees[lat]) <= kMaxLatitude)) {
        message = quoted + " is no pair of angles: its latitude is more than 90 degrees";
        return false;
    }
    latitude = r.degrees[lat];
    longitude = r.degrees[1 - lat];
    return true;
}

// The angle is turned once into a whole number of the smallest unit to be written, and the fields
// are then cut from it by integer division. Rounding field by field could give 60 seconds; this
// way the carry comes by itself.
bool CDmsText::Write(double degrees, Style style, Axis axis, int decimals, std::string& text, std::string& message)
{
    if (decimals < 0 || decimals > kMaxDecimals) {
        message = "the decimals of an angle text are 0 to " + std::to_string(kMaxDecimals);
        return false;
    }
    // This must come before the range test, which a NaN would pass because its comparisons are
    // false, and before the conversions to integers.
    if (!std::isfinite(degrees)) {
        message = "an angle that is not a finite number has no angle text";
        return false;
    }
    const double limit = axis == axisLatitude ? kMaxLatitude : axis == axisLongitude ? kMaxLongitude : kMaxDegrees;
    const double a = std::fabs(degrees);
    if (a > limit) {
        message = std::string(axis == axisLatitude    ? "a latitude"
                              : axis == axisLongitude ? "a longitude"
                                                      : "an angle")
                  + " of more than " + std::to_string(static_cast<int>(limit)) + " degrees has no angle text";
        return false;
    }
    // At most 10^9. With 360 degrees of 3600 seconds the total stays near 1.3 * 10^15, well inside
    // 64 bits.
    std::uint64_t scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= 10;
    // Units of the last decimal of the last field in a degree: the whole degrees are
    // exact, the fraction a - d (exact too) is rounded once.
    const std::uint64_t perField = style == styleD ? 1 : style == styleDm ? 60 : 3600;
    const std::uint64_t perDegree = perField * scale;
    const double d = std::floor(a);
    // For 39.9999999 in styleDms with 2 decimals a degree has 360000 units; the fraction gives
    // 359999.964, rounded to 360000, so the total is exactly 40 degrees and the text 40°00'00.00".
    const std::uint64_t total = static_cast<std::uint64_t>(d) * perDegree
                                + static_cast<std::uint64_t>(std::llround((a - d) * static_cast<double>(perDegree)));
    // Decided after rounding, so that a tiny negative angle does not become a negative zero.
    const bool negative = degrees < 0 && total != 0;

    std::string out;
    if (negative && axis == axisNone) out += '-';
    const std::uint64_t whole = total / perDegree;
    std::uint64_t rest = total % perDegree;
    PutDigits(out, whole, 1);
    // The zeros in front matter: 5 units at 2 decimals are .05. Without decimals the point is left
    // out too.
    auto fraction = [&](std::uint64_t units) {
        if (decimals == 0) return;
        out += '.';
        PutDigits(out, units, decimals);
    };
    switch (style) {
    case styleD:
        // A degree has scale units in this style, so the rest is the fraction as it stands.
        fraction(rest);
        out += "\xC2\xB0";
        break;
    case styleDm:
        out += "\xC2\xB0";
        // With 4 decimals a rest of 544517 gives 54 and the fraction 4517.
        PutDigits(out, rest / scale, 2);
        fraction(rest % scale);
        out += '\'';
        break;
    case styleDms:
    case styleColon: {
        const bool colon = style == styleColon;
        out += colon ? ":" : "\xC2\xB0";
        // With 2 decimals a minute has 6000 units: a rest of 326710 gives 54 minutes and leaves
        // 2710, which is 27 seconds and the fraction 10.
        PutDigits(out, rest / (60 * scale), 2);
        rest %= 60 * scale;
        out += colon ? ':' : '\'';
        PutDigits(out, rest / scale, 2);
        fraction(rest % scale);
        if (!colon) out += '"';
        break;
    }
    }
    if (axis == axisLatitude) out += negative ? 'S' : 'N';
    if (axis == axisLongitude) out += negative ? 'W' : 'E';
    text = out;
    return true;
}

int CDmsText::DefaultDecimals(Style style)
{
    switch (style) {
    case styleDm: return 4;
    case styleD: return 6;
    case styleDms:
    case styleColon: return 2;
    }
    // Style has a fixed underlying type and can hold a number that is none of its names; such a
    // value ends here.
    return 2;
}

// Names are compared exactly, so "DMS" is not known and leaves style as it was.
bool CDmsText::StyleOf(std::string_view name, Style& style)
{
    struct Named {
        const char* name;
        Style style;
    };
    static const Named kStyles[] = {{"dms", styleDms}, {"dm", styleDm}, {"d", styleD}, {"colon", styleColon}};
    for (const auto& s : kStyles)
        if (name == s.name) {
            style = s.style;
            return true;
        }
    return false;
}

// A quick test by characters and not a parse: a text may pass here and still be refused by Read or
// ReadPair.
bool CDmsText::LooksLikeAngles(std::string_view text)
{
    const std::string_view t = geoconv::TrimSpace(text);
    bool digit = false;
    bool mark = false;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const char c = t[i];
        if (IsDigit(c)) digit = true;
        if (static_cast<unsigned char>(c) >= 0x80 || c == ':' || c == '\'' || c == '"' || c == 'N' || c == 'S'
            || c == 'E' || c == 'W' || c == ' ' || c == '\t')
            mark = true;
        // The digit must stand directly before: "39d54m" passes, while in "39dm" the m follows a
        // letter and the text is rejected.
        if ((c == 'd' || c == 'm' || c == 's') && i > 0 && IsDigit(t[i - 1]))
            mark = true;
        else if (((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) && !(c == 'N' || c == 'S' || c == 'E' || c == 'W'))
            return false;
    }
    return digit && mark;
}
