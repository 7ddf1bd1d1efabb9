// SPDX-License-Identifier: MIT
// Systems of the EPSG registry found by words and by a point.
#include <geoconv/projection/EpsgSearch.h>

#include <geoconv/geodesy/GeodesyConstants.h>
#include <geoconv/platform/Runtime.h>
#include <geoconv/textutil/NumberScan.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

namespace {

using Crs = CEpsgRegistry::CCrs;

constexpr long kWgs84Datum = 6326;  // EPSG's World Geodetic System 1984 (ensemble)
constexpr int kCodeScore = 10;
constexpr int kWordScore = 3;
constexpr int kNamePartScore = 2;
constexpr int kAreaPartScore = 1;
constexpr double kMeridianTolerance = 1e-9;  // degrees
constexpr std::size_t kMaxCodeDigits = 9;

std::string Lower(std::string_view text)
{
    std::string out(text);
    for (char& c : out) c = geoconv::AsciiLower(c);
    return out;
}

bool IsDigits(std::string_view text)
{
    return !text.empty() && text.size() <= kMaxCodeDigits
           && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// One word of the query, lower case, with what it says as a number.
struct Word {
    std::string text;
    std::optional<long> code;        // "4548", "epsg:4548"
    std::string digits;              // "33" of "33", "33n", "117e"; empty for no number
    std::optional<double> meridian;  // degrees east: "117", "117e", "75w", "-75"
};

Word ReadWord(std::string_view raw)
{
    Word w;
    w.text = Lower(raw);
    std::string_view t = w.text;
    if (t.rfind("epsg:", 0) == 0 && IsDigits(t.substr(5))) w.code = std::stol(std::string(t.substr(5)));
    if (IsDigits(t)) w.code = std::stol(std::string(t));
    std::string_view number = t;
    char hemisphere = 0;
    if (!number.empty()
        && (number.back() == 'n' || number.back() == 's' || number.back() == 'e' || number.back() == 'w')) {
        hemisphere = number.back();
        number.remove_suffix(1);
    }
    if (IsDigits(number)) w.digits = std::string(number);
    double value = 0;
    if (hemisphere != 'n' && hemisphere != 's' && geoconv::ScanWholeDouble(number, value) && std::isfinite(value)
        && (hemisphere == 0 || value >= 0))
        w.meridian = hemisphere == 'w' ? -value : value;
    return w;
}

// A word of a name: split at blanks, slashes, brackets and commas ("lambert-93"), and
// each part of a word split at hyphens ("lambert", "93"); first and last are the
// positions of its atoms (the parts) in the name, group the bracket it stands in (0
// for none, else 1, 2, ... in order).
struct NameWord {
    std::string text;
    int first, last;
    int group;
};

std::vector<NameWord> NameWords(const std::string& lowerName, int& groups)
{
    std::vector<NameWord> words;
    std::string current;
    int atom = 0, group = 0;
    groups = 0;
    auto flush = [&] {
        if (current.empty()) return;
        const int first = atom;
        std::vector<NameWord> parts;
        std::size_t start = 0;
        for (;;) {
            const std::size_t dash = current.find('-', start);
            const std::string part =
                current.substr(start, dash == std::string::npos ? std::string::npos : dash - start);
            if (!part.empty()) {
                parts.push_back({part, atom, atom, group});
                ++atom;
            }
            if (dash == std::string::npos) break;
            start = dash + 1;
        }
        if (atom == first) ++atom;
        words.push_back({current, first, atom - 1, group});
        if (parts.size() > 1) words.insert(words.end(), parts.begin(), parts.end());
        current.clear();
    };
    for (const char c : lowerName) {
        if (c == ' ' || c == '/' || c == '(' || c == ')' || c == ',') {
            flush();
            if (c == '(') group = ++groups;
            if (c == ')') group = 0;
        } else {
            current += c;
        }
    }
    flush();
    return words;
}

// The central meridian of a projected system's definition (lon_0 or lonc), degrees;
// NaN for none.
double CentralMeridian(const Crs& crs)
{
    const double none = std::nan("");
    if (crs.kind != CEpsgRegistry::kindProjected) return none;
    CEpsgRegistry::CSideForm form;
    form.definedOnly = true;
    std::string argv, why;
    if (!CEpsgRegistry::SideArgv(crs.code, form, argv, why)) return none;
    const std::vector<std::string_view> tokens = geoconv::SplitTokens(argv);
    if (tokens.size() < 3) return none;
    const std::string_view parameters = tokens[2];
    for (const std::string_view key : {std::string_view("lon_0="), std::string_view("lonc=")}) {
        std::size_t at = parameters.find(key);
        while (at != std::string_view::npos && at != 0 && parameters[at - 1] != ',') at = parameters.find(key, at + 1);
        if (at == std::string_view::npos) continue;
        const std::size_t start = at + key.size();
        const std::size_t end = parameters.find(',', start);
        double value = 0;
        if (geoconv::ScanWholeDouble(
                parameters.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start), value))
            return value;
    }
    return none;
}

// The central meridians of the registry's systems in its order, read from their
// definitions once (the table is constant, and so is this list once made).
const std::vector<double>& CentralMeridians()
{
    static const std::vector<double> meridians = [] {
        std::vector<double> all(CEpsgRegistry::Count());
        for (std::size_t i = 0; i < all.size(); ++i) all[i] = CentralMeridian(CEpsgRegistry::Entry(i));
        return all;
    }();
    return meridians;
}

struct Match {
    const Crs* crs;
    int score;
    bool qualified;  // the name has a bracket the words do not ask for ("(ftUS)", "(N-E)")
    double areaSize;
    int literal;  // words matched by the name as written
};

}  // namespace

double CEpsgSearch::AreaSize(const CEpsgRegistry::CArea& area)
{
    double width = area.east - area.west;
    if (width < 0) width += 360;
    const double height = std::sin(area.north / geoconv::kRho) - std::sin(area.south / geoconv::kRho);
    if (!(width > 0) || !(height > 0)) return 0;
    return width / geoconv::kRho * height;
}

bool CEpsgSearch::Holds(const CEpsgRegistry::CArea& area, double longitude, double latitude)
{
    if (!(latitude >= area.south && latitude <= area.north)) return false;
    if (area.west <= area.east) return longitude >= area.west && longitude <= area.east;
    return longitude >= area.west || longitude <= area.east;
}

std::vector<const CEpsgRegistry::CCrs*> CEpsgSearch::Search(const std::string& text, std::size_t limit)
{
    std::vector<Word> words;
    for (const std::string_view raw : geoconv::SplitTokens(text)) words.push_back(ReadWord(raw));
    if (words.empty() || limit == 0) return {};

    std::vector<Match> matches;
    const std::vector<double>& meridians = CentralMeridians();
    const std::size_t count = CEpsgRegistry::Count();
    for (std::size_t i = 0; i < count; ++i) {
        const Crs& crs = CEpsgRegistry::Entry(i);
        const std::string name = Lower(crs.name != nullptr ? crs.name : "");
        const std::string areaName = Lower(crs.area.name != nullptr ? crs.area.name : "");
        const double meridian = meridians[i];
        // Each way a word matches holds it in the name or the area's name, but the code
        // and the meridian: a system that fails this for a word is no match.
        if (!std::all_of(words.begin(), words.end(), [&](const Word& w) {
                return (w.code && *w.code == crs.code) || name.find(w.text) != std::string::npos
                       || areaName.find(w.text) != std::string::npos
                       || (w.meridian && std::fabs(meridian - *w.meridian) <= kMeridianTolerance);
            }))
            continue;
        int groups = 0;
        const std::vector<NameWord> nameWords = NameWords(name, groups);
        std::vector<bool> asked(static_cast<std::size_t>(groups) + 1, false);
        Match m{&crs, 0, false, AreaSize(crs.area), 0};
        int lastAtom = -2;  // where the word before matched in the name
        bool all = true;
        for (const Word& w : words) {
            int score = 0;
            const NameWord* in = nullptr;
            if (w.code && *w.code == crs.code) {
                score = kCodeScore;
            } else {
                for (const NameWord& n : nameWords) {
                    const bool number = !w.digits.empty() && w.digits == w.text && n.text.size() == w.digits.size() + 1
                                        && n.text.compare(0, w.digits.size(), w.digits) == 0
                                        && std::string_view("nsew").find(n.text.back()) != std::string_view::npos;
                    if (n.text == w.text || number) {
                        in = &n;
                        break;
                    }
                }
                if (in != nullptr) {
                    score = kWordScore;
                    ++m.literal;
                    asked[static_cast<std::size_t>(in->group)] = true;
                    // Words next to each other in the name, in the order written.
                    if (in->first == lastAtom + 1) ++score;
                } else if (w.meridian && std::fabs(meridian - *w.meridian) <= kMeridianTolerance) {
                    score = kWordScore;
                } else if (name.find(w.text) != std::string::npos) {
                    score = kNamePartScore;
                } else if (areaName.find(w.text) != std::string::npos) {
                    score = kAreaPartScore;
                }
            }
            lastAtom = in != nullptr ? in->last : -2;
            if (score == 0) {
                all = false;
                break;
            }
            m.score += score;
        }
        if (!all) continue;
        for (int g = 1; g <= groups; ++g) m.qualified = m.qualified || !asked[static_cast<std::size_t>(g)];
        matches.push_back(m);
    }
    std::stable_sort(matches.begin(), matches.end(), [](const Match& a, const Match& b) {
        if (a.score != b.score) return a.score > b.score;
        const bool aWgs84 = a.crs->datumCode == kWgs84Datum, bWgs84 = b.crs->datumCode == kWgs84Datum;
        if (aWgs84 != bWgs84) return aWgs84;
        if (a.qualified != b.qualified) return b.qualified;
        if (a.areaSize != b.areaSize) return a.areaSize < b.areaSize;
        if (a.literal != b.literal) return a.literal > b.literal;
        return a.crs->code < b.crs->code;
    });
    std::vector<const Crs*> found;
    for (std::size_t i = 0; i < matches.size() && i < limit; ++i) found.push_back(matches[i].crs);
    return found;
}

std::vector<const CEpsgRegistry::CCrs*> CEpsgSearch::Containing(double longitude, double latitude, std::size_t limit)
{
    std::vector<std::pair<double, const Crs*>> held;
    if (!(std::fabs(longitude) <= 180) || !(std::fabs(latitude) <= 90)) return {};
    const std::size_t count = CEpsgRegistry::Count();
    for (std::size_t i = 0; i < count; ++i) {
        const Crs& crs = CEpsgRegistry::Entry(i);
        if (Holds(crs.area, longitude, latitude)) held.emplace_back(AreaSize(crs.area), &crs);
    }
    std::stable_sort(held.begin(), held.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first < b.first;
        return a.second->code < b.second->code;
    });
    std::vector<const Crs*> found;
    for (std::size_t i = 0; i < held.size() && i < limit; ++i) found.push_back(held[i].second);
    return found;
}
