#include "faults/hostile_inputs.h"

#include "platform/conversions.h"
#include "platform/text.h"
#include "support/basics.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include <unistd.h>

namespace vatrel::testing {
namespace {

const Pezzi hostileWords = Dividi(
    // Numbers
    "|0|-1|1|2|3|7|8|-0|+5|0,005|-0,004|1.2.3|1,2,3|12,|1e308|1e-320|1e999|nan|inf|0x10|32767|"
    "32768|"
    "-32769|2147483647|2147483648|-2147483648|99999999999|99999999999,99|922337203685477,5807|"
    "-922337203685477,5808|922337203685478|99999999999999999999999999|"
    // Dates
    "29/02/2026|31/12/2026|01/01/2027|31/12/25|00/00/0000|01/01/0001|01/01/0100|30/12/1899|"
    "31/12/9999|1/1/10000|99999999|31052026|-1/-1/-1|"
    // Quotes, SQL and placeholders
    "'|\"|''|\\|?|%s%n|{tabella}|çç1§§|' OR '1'='1|'); DROP TABLE FatTest; --|"
    "\"; DELETE FROM Causali; --|$$|/*|<b>&amp;|../../x|"
    // Blanks and broken encodings
    " |\xC2\xA0|\xA0|\v|\xE2\x80\x8B|\xEF\xBB\xBF|\xFF\xFE|\xC3|\xE8|\x81|\xED\xA0\x80|"
    "\xF0\x9F\x92\xB6|İß|\x1A",
    "|");

constexpr std::string_view fieldEnds = "\t=\r\n";
constexpr std::string_view lineEnds = "\n";

class Mutation {
public:
    Mutation(const Sample& sample, std::uint32_t seed)
        : words_{sample.words}, text_{sample.content}, random_{seed} {
        // Mostly one or two blows, so that the rest of the file is still reached.
        for (std::size_t blows = 1 + below(1 + below(6)); blows > 0; --blows)
            strike();
    }

    const std::string& text() const { return text_; }

private:
    struct Range {
        std::size_t start;
        std::size_t size;
    };

    void strike() {
        const std::size_t at = below(text_.size() + 1);
        const Range field = around(at, fieldEnds);
        const Range line = around(at, lineEnds);
        switch (below(16)) {
        case 0:
            return text_.resize(at);
        case 1:
            return put({at, below(40)}, {});
        case 2:
            return put({at, below(2)}, bytes(1 + below(1 + below(30))));
        case 3:
            return put({at, 0}, std::string(1, "\t\t\n\r\0"[below(5)]));
        case 4:
            return put({line.start, line.size + 1}, {});
        case 5:
            return put({line.start, 0}, piece(lineEnds) + "\n");
        case 6:
            return put(field, piece(fieldEnds));
        case 7:
            return put(field, repeated(word()));
        case 8:
            return put({line.start + line.size, 0}, std::string(1 + below(20), '\t') + word());
        case 9:
        case 10: { // leaves the columns of a fixed-width record in their places
            const std::string over = word();
            return put({at, over.size()}, over);
        }
        default:
            return put(field, word());
        }
    }

    void put(Range range, const std::string& text) { text_.replace(range.start, range.size, text); }

    Range around(std::size_t at, std::string_view ends) const {
        const std::size_t start = at == 0 ? 0 : text_.find_last_of(ends, at - 1) + 1;
        return {start, std::min(text_.find_first_of(ends, at), text_.size()) - start};
    }

    std::string piece(std::string_view ends) {
        const Range range = around(below(text_.size() + 1), ends);
        return text_.substr(range.start, range.size);
    }

    std::string word() {
        return !words_.empty() && below(3) == 0 ? words_[below(words_.size())]
                                                : hostileWords[1 + below(hostileWords.size())];
    }

    /// Longer than any column, and now and then about as long as a line may be.
    std::string repeated(const std::string& word) {
        const std::size_t size = below(30) == 0 ? 1024 * 1024 - 200 + below(400) : below(5000);
        std::string text = word.empty() ? "\t" : word;
        while (text.size() < size)
            text += text;
        return text.substr(0, size);
    }

    std::string bytes(std::size_t count) {
        std::string text(count, '\0');
        for (char& byte : text)
            byte = static_cast<char>(random_());
        return text;
    }

    std::size_t below(std::size_t limit) { return random_() % limit; }

    const std::vector<std::string>& words_;
    std::string text_;
    std::mt19937 random_;
};

int setting(const char* variable, int byDefault) {
    const char* value = std::getenv(variable);
    return value != nullptr ? InLong(value) : byDefault;
}

} // namespace

void withHostileInputs(const Sample& sample, int shortRound,
                       const std::function<void(const std::string& input)>& attempt) {
    constexpr unsigned secondsOfPatience = 120;
    const int first = setting("VATREL_HOSTILE_SEED", 1);
    const int end = first + setting("VATREL_HOSTILE_INPUTS", shortRound);
    for (int seed = first; seed < end && !::testing::Test::HasFailure(); ++seed) {
        const Mutation input{sample, static_cast<std::uint32_t>(seed)};
        SCOPED_TRACE(concat("VATREL_HOSTILE_SEED=", seed));
        ::alarm(secondsOfPatience);
        EXPECT_NO_THROW(attempt(input.text()));
        ::alarm(0);
    }
}

std::string sourceText(const std::string& relative) {
    return (std::ostringstream{} << std::ifstream{sourcePath(relative), std::ios::binary}.rdbuf())
        .str();
}

} // namespace vatrel::testing
