/*
 * Reads a console line in two stages: it is split into words that remember whether they stood in
 * quotes, then the first word picks the verb and the others are checked as its arguments. The
 * quotes still matter after the splitting, because a quoted word is never taken as a number, a
 * comment or a verb. The small readers for numbers and directions answer a bad word with nothing,
 * and the function that knows the verb turns that into the message. No state is kept from one line
 * to the next.
 */
#include "app/console/ConsoleCommand.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace vyx::console {
namespace console_command_cpp {

struct Word {
    std::string text;
    bool quoted = false;
};

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Nothing when a quote is left open or a quoted text runs straight into another word.
std::optional<std::vector<Word>> splitWords(std::string_view line) {
    std::vector<Word> words;
    std::size_t i = 0;
    while (i < line.size()) {
        if (isSpace(line[i])) {
            ++i;
            continue;
        }
        Word word;
        if (line[i] == '"') {
            word.quoted = true;
            bool closed = false;
            for (++i; i < line.size(); ++i) {
                char c = line[i];
                // A backslash escapes just a quote or another backslash; before other characters
                // it stays in the text, so "a\b" keeps all three characters. The length check
                // keeps the look-ahead inside the line.
                if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                    word.text += line[++i];
                } else if (c == '"') {
                    closed = true;
                    ++i;
                    break;
                } else {
                    word.text += c;
                }
            }
            // After the closing quote, i is one past it, so a space or the end of the line has to
            // stand there. Without this check "a"b would quietly become two words.
            if (!closed || (i < line.size() && !isSpace(line[i]))) return std::nullopt;
        } else {
            while (i < line.size() && !isSpace(line[i])) {
                if (line[i] == '"') return std::nullopt;
                word.text += line[i++];
            }
        }
        words.push_back(std::move(word));
    }
    return words;
}

// The whole word has to be a number: for 12x, strtod stops at the x and the result is nothing. An
// empty word is refused beforehand, since strtod would end at its terminator and pass it as 0. The
// finite check turns away nan, inf and overflowing input such as 1e999.
std::optional<double> number(const Word& word) {
    if (word.quoted || word.text.empty()) return std::nullopt;
    char* end = nullptr;
    double value = std::strtod(word.text.c_str(), &end);
    if (*end != '\0' || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<double> seconds(const Word& word) {
    auto value = number(word);
    // Both ends count as valid: 0 and 86400 (24 * 3600) pass, -1 and 86401 do not.
    if (!value || *value < 0 || *value > 24 * 3600) return std::nullopt;
    return value;
}

std::optional<ui::SwipeDirection> direction(const std::string& word) {
    if (word == "up") return ui::SwipeDirectionUp;
    if (word == "down") return ui::SwipeDirectionDown;
    if (word == "left") return ui::SwipeDirectionLeft;
    if (word == "right") return ui::SwipeDirectionRight;
    return std::nullopt;
}

ParsedLine command(ConsoleCommand command) { return {std::move(command), std::nullopt}; }
ParsedLine error(std::string message) { return {std::nullopt, std::move(message)}; }

ParsedLine tap(const std::vector<Word>& args) {
    // A lone argument is text even when it looks like a number: tap 187 searches for a view
    // showing "187".
    if (args.size() == 1) return command({.verb = ConsoleVerb::Tap, .text = args[0].text});
    if (args.size() == 2) {
        auto x = number(args[0]), y = number(args[1]);
        // Both words must be unquoted numbers; tap "10" 20 falls through to the same message as a
        // wrong count.
        if (x && y) return command({.verb = ConsoleVerb::TapPoint, .point = {*x, *y}});
    }
    return error("tap needs \"TEXT\" or X Y");
}

ParsedLine type(const std::vector<Word>& args) {
    if (args.size() == 1) return command({.verb = ConsoleVerb::Type, .text = args[0].text});
    if (args.size() == 2)
        return command({.verb = ConsoleVerb::Type, .text = args[1].text, .placeholder = args[0].text});
    return error("type needs \"TEXT\" or \"PLACEHOLDER\" \"TEXT\"");
}

ParsedLine swipe(const std::vector<Word>& args) {
    // Without arguments the direction stays empty, which fails both tests below and ends in the
    // error, so args[0] is not touched.
    auto way = args.empty() ? std::nullopt : direction(args[0].text);
    if (way && args.size() == 1) return command({.verb = ConsoleVerb::Swipe, .direction = *way});
    // Here on is a keyword and has to be unquoted: swipe left "on" "x" is refused.
    if (way && args.size() == 3 && args[1].text == "on" && !args[1].quoted)
        return command({.verb = ConsoleVerb::Swipe, .text = args[2].text, .direction = *way});
    return error("swipe needs up, down, left or right, and optionally on \"TEXT\"");
}

ParsedLine until(const std::vector<Word>& args) {
    if (args.empty() || args.size() > 2) return error("until needs \"TEXT\" and optionally SECONDS");
    double limit = kDefaultUntilSeconds;
    if (args.size() == 2) {
        // A bad second word is an error and does not fall back to the default limit.
        auto given = seconds(args[1]);
        if (!given) return error("until: \"" + args[1].text + "\" is no number of seconds");
        limit = *given;
    }
    return command({.verb = ConsoleVerb::Until, .text = args[0].text, .seconds = limit});
}

ParsedLine withoutArguments(const std::string& verb, const std::vector<Word>& args, ConsoleVerb kind) {
    if (!args.empty()) return error(verb + " takes no arguments");
    return command({.verb = kind});
}

}  // namespace console_command_cpp

ParsedLine parseConsoleLine(std::string_view line) {
    using namespace console_command_cpp;
    auto words = splitWords(line);
    if (!words) return error("unbalanced quotes");
    if (words->empty() || (!words->front().quoted && words->front().text.starts_with("#"))) return {};
    const std::string verb = words->front().text;
    std::vector<Word> args(words->begin() + 1, words->end());
    if (words->front().quoted) return error("unknown command \"" + verb + "\"");

    if (verb == "tap") return tap(args);
    if (verb == "type") return type(args);
    if (verb == "swipe") return swipe(args);
    if (verb == "until") return until(args);
    if (verb == "back") return withoutArguments(verb, args, ConsoleVerb::Back);
    if (verb == "screen") return withoutArguments(verb, args, ConsoleVerb::Screen);
    if (verb == "quit") return withoutArguments(verb, args, ConsoleVerb::Quit);
    if (verb == "key") {
        if (args.size() == 1 && args[0].text == "return") return command({.verb = ConsoleVerb::KeyReturn});
        return error("key needs return");
    }
    if (verb == "wait") {
        auto given = args.size() == 1 ? seconds(args[0]) : std::nullopt;
        if (!given) return error("wait needs SECONDS");
        return command({.verb = ConsoleVerb::Wait, .seconds = *given});
    }
    if (verb == "room") {
        // room "" does have one argument, with empty text, so the count alone would let it
        // through.
        if (args.size() != 1 || args[0].text.empty()) return error("room needs ANCHOR_ID");
        return command({.verb = ConsoleVerb::Room, .text = args[0].text});
    }
    if (verb == "open") {
        if (args.size() != 1 || args[0].text.empty()) return error("open needs CLASS");
        return command({.verb = ConsoleVerb::Open, .text = args[0].text});
    }
    if (verb == "shot") {
        if (args.size() != 1 || args[0].text.empty()) return error("shot needs FILE.png");
        return command({.verb = ConsoleVerb::Shot, .path = args[0].text});
    }
    return error("unknown command \"" + verb + "\"");
}

}  // namespace vyx::console
