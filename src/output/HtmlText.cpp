/*
 * Makes text fit to stand in markup: HtmlEscape for content and attribute values, UrlPath for the
 * paths of links. HtmlEscape moves on by whole UTF-8 sequences, measured by Utf8Length, and
 * replaces bytes that form none. UrlPath works byte by byte, and its result is plain ASCII.
 */
#include "output/HtmlText.h"

#include <cstdint>

namespace velmora {
namespace {

// The length of the valid UTF-8 sequence at text[i], or 0.
std::size_t Utf8Length(std::string_view text, std::size_t i) {
  // Bytes are compared unsigned, because a plain char may be negative from 0x80 on.
  const auto byte = [&](std::size_t k) { return static_cast<uint8_t>(text[k]); };
  const uint8_t b = byte(i);
  std::size_t length = 0;
  uint32_t code = 0;
  if (b < 0x80) return 1;
  // 0xC0 and 0xC1 could only begin overlong forms, so two-byte sequences start at 0xC2.
  if (b >= 0xC2 && b <= 0xDF) {
    length = 2;
    code = b & 0x1F;
  } else if (b >= 0xE0 && b <= 0xEF) {
    length = 3;
    code = b & 0x0F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    length = 4;
    code = b & 0x07;
  } else {
    return 0;
  }
  if (i + length > text.size()) return 0;
  // Each following byte adds six bits: E2 82 AC grows from 0x2 through 0x82 to 0x20AC.
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(i + k) & 0x3F);
  }
  // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
  if ((length == 3 && code < 0x800) || (length == 4 && (code < 0x10000 || code > 0x10FFFF)) ||
      (code >= 0xD800 && code <= 0xDFFF))
    return 0;
  return length;
}

}  // namespace

std::string HtmlEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    const std::size_t length = Utf8Length(text, i);
    // Only one byte is skipped, so a valid character right after a broken one is kept.
    if (length == 0) {
      out += "\xEF\xBF\xBD";
      ++i;
      continue;
    }
    if (length > 1) {
      out.append(text.substr(i, length));
      i += length;
      continue;
    }
    ++i;
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        // Other control characters are dropped, since XML 1.0 does not allow most of them even as
        // escapes.
        if (static_cast<uint8_t>(c) >= 0x20 || c == '\t' || c == '\n' || c == '\r') {
          if (c != 0x7F) out += c;
        }
    }
  }
  return out;
}

std::string UrlPath(std::string_view path) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : path) {
    // Unsigned, so that the shift below gives an index from 0 to 15. The path must come in
    // unencoded: a '%' in it becomes "%25", and a space "%20".
    const auto b = static_cast<uint8_t>(c);
    const bool plain = (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') ||
                       c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
    if (plain) {
      out += c;
    } else {
      out += '%';
      out += hex[b >> 4];
      out += hex[b & 0x0F];
    }
  }
  return out;
}

}  // namespace velmora
