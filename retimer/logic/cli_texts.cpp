/*
 * Turns a message code and its arguments into finished text. The longer Say takes one language's
 * table from CliTable, finds the row by its code and fills in the numbered placeholders; the
 * shorter one first asks Speech which language the program uses. SaidName goes another way and
 * gives the code's own identifier, the same in every language. Nothing here is kept between calls,
 * so they may come in any order.
 */
#include "retimer/logic/cli_texts.h"

#include "retimer/logic/cli_words.h"

namespace tollex::retime {

namespace {

// The list macro that makes the enum also makes these names, so the two cannot drift apart: the
// codes count up from 0 and kNames[i] is the name of the code with value i. kCount is added to the
// enum outside the list and so has no name here.
constexpr const char* kNames[] = {
#define TOLLEX_CLI_NAME(name) #name,
    TOLLEX_CLI_TEXTS(TOLLEX_CLI_NAME)
#undef TOLLEX_CLI_NAME
};

} // namespace

std::span<const SaidWords> CliTable(Language language) {
    // The three tables have the same type, so the compiler would not notice two of them swapped:
    // the order must stay Simplified, Traditional, English.
    return ForLanguage<std::span<const SaidWords>>(language, SimplifiedCliWords(), TraditionalCliWords(),
                                                   EnglishCliWords());
}

// The bound covers kCount and any larger number cast to Said, which would otherwise read past
// kNames. The result points at a string literal, so the caller neither frees it nor needs to copy
// it.
const char* SaidName(Said said) {
    const auto i = static_cast<std::size_t>(said);
    return i < kSaidCount ? kNames[i] : "?";
}

// {1} takes the first argument, {2} the second. A code without a row in the table gives an empty
// string, not an error. Arguments that the words do not name are dropped, and a placeholder
// without an argument is printed as it stands.
std::string Say(Said said, Language language, std::initializer_list<std::string> arguments) {
    std::string_view words;
    // Rows are matched by code, not by position, so a table may list them in another order than
    // the enum. The loop runs to the end: of two rows with one code, the later wins.
    for (const SaidWords& w : CliTable(language))
        if (w.said == said)
            words = w.text;
    // One pass: an argument (a stranger's file name) holding "{2}" stays as it is.
    std::string text;
    // Going byte by byte suits UTF-8: no byte of a multi-byte character equals an ASCII brace or
    // digit, so Chinese text passes through whole.
    for (std::size_t i = 0; i < words.size(); ++i) {
        // A placeholder is exactly three bytes. In "journal: {1}" the brace is at 9, 9 + 2 is
        // below the size 12, and '1' - '1' gives n = 0. "{name}" fails because its third byte is
        // 'a', and "{10}" because it is '0'; both are copied as text. Anything else gets n =
        // arguments.size(), which the test below turns down.
        const std::size_t n = words[i] == '{' && i + 2 < words.size() && words[i + 2] == '}'
                                  ? static_cast<std::size_t>(words[i + 1] - '1')
                                  : arguments.size();
        // "{0}" gives -1, which becomes a huge unsigned number, so this one comparison also keeps
        // out characters below '1'.
        if (n < arguments.size()) {
            // An initializer_list has no operator[], so the index goes through its begin pointer.
            text += arguments.begin()[n];
            // Two here and one from the loop step over the three bytes of the placeholder.
            i += 2;
        } else {
            text.push_back(words[i]);
        }
    }
    return text;
}

// The language is asked for at each call and not remembered here.
std::string Say(Said said, std::initializer_list<std::string> arguments) {
    return Say(said, Speech().language, arguments);
}

} // namespace tollex::retime
