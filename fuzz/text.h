#ifndef FUZZ_TEXT_H
#define FUZZ_TEXT_H

#include <sys/uio.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "output.h"

// Output kept in memory.
class TextOutput : public trees::Output {
public:
    TextOutput() : Output(-1) {}
    const std::string& text() const { return text_; }

protected:
    int deliver(iovec* pieces, std::size_t count) override {
        for (std::size_t at = 0; at < count; ++at) {
            text_.append(static_cast<const char*>(pieces[at].iov_base), pieces[at].iov_len);
        }
        return 0;
    }

private:
    std::string text_;
};

// The UTF-8 sequence at the start of `text`, by RFC 3629: its code point
// and length, or no length when it is none (cut short, overlong, a
// surrogate, past U+10FFFF).
struct Sequence {
    char32_t point = 0;
    std::size_t length = 0;
};

inline Sequence firstSequence(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) {
        return {lead, 1};
    }
    Sequence sequence;
    if ((lead & 0xe0) == 0xc0) {
        sequence = {lead & 0x1fu, 2};
    } else if ((lead & 0xf0) == 0xe0) {
        sequence = {lead & 0x0fu, 3};
    } else if ((lead & 0xf8) == 0xf0) {
        sequence = {lead & 0x07u, 4};
    } else {
        return {};
    }
    if (text.size() < sequence.length) {
        return {};
    }
    for (std::size_t at = 1; at < sequence.length; ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if ((byte & 0xc0) != 0x80) {
            return {};
        }
        sequence.point = sequence.point << 6 | (byte & 0x3fu);
    }
    constexpr char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (sequence.point < least[sequence.length] || sequence.point > 0x10ffff ||
        (sequence.point >= 0xd800 && sequence.point <= 0xdfff)) {
        return {};
    }
    return sequence;
}

// C0, DEL and C1.
inline bool isControl(char32_t point) {
    return point < 0x20 || (point >= 0x7f && point <= 0x9f);
}

// The code points that Unicode keeps from ever being characters, which XML
// (U+FFFE and U+FFFF) and HTML (all of them) refuse in a document.
inline bool isNoncharacter(char32_t point) {
    return (point >= 0xfdd0 && point <= 0xfdef) || (point & 0xfffe) == 0xfffe;
}

// What text from outside reads as once it is written into any document: a
// control character as a space, and a byte that is no UTF-8, or a code point
// that is no character, as '?'.
inline std::string plainText(std::string_view text) {
    std::string plain;
    while (!text.empty()) {
        const Sequence sequence = firstSequence(text);
        if (sequence.length == 0 || isNoncharacter(sequence.point)) {
            plain += '?';
        } else if (isControl(sequence.point)) {
            plain += ' ';
        } else {
            plain += text.substr(0, sequence.length);
        }
        text.remove_prefix(sequence.length == 0 ? 1 : sequence.length);
    }
    return plain;
}

// `text` without its spaces, which a caption broken into lines loses or
// gains at its breaks.
inline std::string withoutSpaces(std::string_view text) {
    std::string kept;
    for (const char c : text) {
        if (c != ' ') {
            kept += c;
        }
    }
    return kept;
}

// Lines as a run writes them between its pictures, in its own words: the
// lines of `text`, each as plain text.
inline std::string runLines(std::string_view text) {
    std::string lines;
    for (;;) {
        const std::size_t end = text.find('\n');
        lines += plainText(text.substr(0, end));
        if (end == std::string_view::npos) {
            return lines;
        }
        lines += '\n';
        text.remove_prefix(end + 1);
    }
}

// The text of XML's character data (or, with `quote`, of an attribute
// quoted with it) that `escaped` is, by the predefined entities and the
// character references, or none when it is no such text: a markup
// character left bare, a reference that is none, a byte that is no
// character of the document. `html` adds HTML's refusals: C1 controls and
// every noncharacter.
inline std::optional<std::string> readMarkupText(std::string_view escaped, char quote = '\0',
                                                 bool html = false) {
    std::string text;
    while (!escaped.empty()) {
        const Sequence sequence = firstSequence(escaped);
        if (sequence.length == 0) {
            return std::nullopt;
        }
        const char32_t point = sequence.point;
        const bool xmlChar = point == '\t' || point == '\n' || point == '\r' ||
                             (point >= 0x20 && point != 0xfffe && point != 0xffff);
        if (!xmlChar ||
            (html && (isControl(point) && point != '\t' && point != '\n' && point != '\r')) ||
            (html && isNoncharacter(point))) {
            return std::nullopt;
        }
        const char c = escaped[0];
        if (c == '<' || (quote != '\0' && c == quote) ||
            (quote == '\0' && escaped.substr(0, 3) == "]]>")) {
            return std::nullopt;
        }
        if (c != '&') {
            text += escaped.substr(0, sequence.length);
            escaped.remove_prefix(sequence.length);
            continue;
        }
        const std::size_t end = escaped.find(';');
        if (end == std::string_view::npos) {
            return std::nullopt;
        }
        const std::string_view name = escaped.substr(1, end - 1);
        if (name == "amp") {
            text += '&';
        } else if (name == "lt") {
            text += '<';
        } else if (name == "gt") {
            text += '>';
        } else if (name == "quot") {
            text += '"';
        } else if (name == "apos") {
            text += '\'';
        } else {
            return std::nullopt;  // numeric references are not written
        }
        escaped.remove_prefix(end + 1);
    }
    return text;
}

#endif
