// Writes the tests' expected texts that the desktop tests (Python) read, as
// one JSON object from each text's name to the text or the list of texts.
// Built from the same header as every other suite, so the scripts share the
// one copy without parsing C++; a name that leaves the header fails here, at
// build time.
#include "tests/support/ExpectedTexts.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

namespace {

std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            out += escaped;
        } else {
            out += c; // UTF-8 passes through as it is
        }
    }
    return out + '"';
}

template <class List> std::string QuotedList(const List& texts) {
    std::string out = "[";
    for (const auto& text : texts)
        out += (out.size() > 1 ? ", " : "") + Quoted(text);
    return out + ']';
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " output.json\n";
        return 2;
    }
    using namespace Expected;
    std::string json = "{\n";
    const auto add = [&json](std::string_view name, const std::string& value) {
        json += (json.size() > 2 ? ",\n  " : "  ") + Quoted(name) + ": " + value;
    };
    add("MainCaption", Quoted(MainCaption));
    add("NoName", Quoted(NoName));
    add("StartingAge", Quoted(StartingAge));
    add("MoveBackReplies", QuotedList(MoveBackReplies));
    add("NameNagReplies", QuotedList(NameNagReplies));
    add("UnlistedGreetingFirst", Quoted(UnlistedGreetingFirst));
    add("UnlistedGreetingLast", Quoted(UnlistedGreetingLast));
    add("OfferCaption", Quoted(OfferCaption));
    add("DiagnosisCaption", Quoted(DiagnosisCaption));
    add("MemoStart", QuotedList(MemoStart));
    add("D1", Quoted(D1));
    add("D15", Quoted(D15));
    add("D16", Quoted(D16));
    add("D17", Quoted(D17));
    add("D28", Quoted(D28));
    add("D29", Quoted(D29));
    json += "\n}\n";

    std::ofstream out(argv[1], std::ios::binary);
    out << json;
    return out ? 0 : 1;
}
