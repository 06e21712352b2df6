#include "tools/text-content/licence.h"

#include <sstream>
#include <utility>

namespace pb::text_content {
namespace {

// One field of a paragraph: its name and its value, continuation lines joined with line breaks, their
// leading blank removed and a lone "." standing for an empty line.
using Field = std::pair<std::string, std::string>;
using Paragraph = std::vector<Field>;

// Starts with one empty paragraph so that back() is valid from the first line. Runs of blank lines
// open a single new paragraph, and a trailing blank line can leave an empty one at the end, so
// callers must check before using front(). An unindented line without a colon is dropped.
std::vector<Paragraph> ParseParagraphs(std::string_view text) {
  std::vector<Paragraph> paragraphs(1);
  std::istringstream lines{std::string(text)};
  for (std::string line; std::getline(lines, line);) {
    if (line.find_first_not_of(" \t") == std::string::npos) {
      if (!paragraphs.back().empty()) paragraphs.emplace_back();
    } else if (line.front() == ' ' || line.front() == '\t') {
      if (paragraphs.back().empty()) continue;  // a continuation with no field: ignored
      // Only one blank is removed, so deeper indentation in the text survives.
      const std::string content = line.substr(1);
      paragraphs.back().back().second += "\n" + (content == "." ? std::string() : content);
    } else if (const std::size_t colon = line.find(':'); colon != std::string::npos) {
      const std::size_t valueStart = line.find_first_not_of(' ', colon + 1);
      paragraphs.back().emplace_back(
          line.substr(0, colon), valueStart == std::string::npos ? std::string() : line.substr(valueStart));
    }
  }
  return paragraphs;
}

// Returns the first field of that name, matched with its exact case, or null. The pointer is into
// the paragraph and is valid only as long as it is.
const std::string* FindField(const Paragraph& paragraph, std::string_view name) {
  for (const auto& [fieldName, value] : paragraph) {
    if (fieldName == name) return &value;
  }
  return nullptr;
}

// Strips spaces and line breaks at both ends; text made of nothing else gives an empty string.
std::string Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of("\n ");
  const std::size_t last = text.find_last_not_of("\n ");
  return first == std::string_view::npos ? std::string() : std::string(text.substr(first, last - first + 1));
}

}  // namespace

std::string FontLicenceText(const std::vector<FontPackage>& packages) {
  std::string holders;
  std::string licence;
  for (const FontPackage& package : packages) {
    std::string copyright;
    for (const Paragraph& paragraph : ParseParagraphs(package.copyrightFile)) {
      const std::string* files = FindField(paragraph, "Files");
      const std::string* holder = FindField(paragraph, "Copyright");
      // Only the paragraph for all files counts; if several match, the last one wins.
      if (files != nullptr && *files == "*" && holder != nullptr) copyright = Trimmed(*holder);
      // The licence text stands in a paragraph of its own: "License: <name>" first, the text below it.
      if (!licence.empty() || paragraph.empty() || paragraph.front().first != "License") continue;
      const std::string& value = paragraph.front().second;
      const std::string name = value.substr(0, value.find('\n'));
      // A value without a line break only names the licence and carries no text, so the search
      // goes on.
      if ((name == "OFL-1.1" || name == "SIL-1.1") && value.find('\n') != std::string::npos) {
        licence = Trimmed(value.substr(value.find('\n')));
      }
    }
    if (copyright.empty()) return {};
    holders += package.name + ":\n";
    std::istringstream lines(copyright);
    // A field that starts on the line after its name was trimmed above, so no empty first holder
    // appears here.
    for (std::string line; std::getline(lines, line);) holders += "  Copyright " + Trimmed(line) + "\n";
  }
  if (licence.empty()) return {};
  return "The fonts in this folder are subsets of these fonts, under the SIL Open Font License 1.1 "
         "below.\n\n" +
         holders + "\n" + licence + "\n";
}

}  // namespace pb::text_content
