// art-gen: the game's generated pictures. `art-gen pencils OUT` draws the pencil collection;
// `art-gen icons|users OUT --openmoji DIR` renders interface icons and fake users' avatars from OpenMoji;
// `art-gen nice-words OUT --font FILE` draws the praise words.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "tools/art-gen/fake_users.h"
#include "tools/art-gen/icons.h"
#include "tools/art-gen/nice_words.h"
#include "tools/art-gen/pencil_sprites.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kUsage =
    "usage: art-gen pencils OUT\n"
    "       art-gen icons OUT --openmoji DIR\n"
    "       art-gen users OUT --openmoji DIR\n"
    "       art-gen nice-words OUT --font FILE\n";

// Prints the problem and the usage text, and returns exit code 2, which sets a wrong command line
// apart from the 1 that main returns when generating fails.
int Usage(const std::string& message) {
  std::fprintf(stderr, "art-gen: %s\n%.*s", message.c_str(), static_cast<int>(kUsage.size()), kUsage.data());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // Both positional arguments must exist before argv[1] and argv[2] are read.
  if (argc < 3) return Usage("a kind of content and an output folder are needed");
  const std::string_view kind = argv[1];
  const fs::path out = argv[2];
  std::optional<fs::path> openmoji;
  std::optional<fs::path> font;
  for (int i = 3; i < argc; ++i) {
    const std::string_view option = argv[i];
    // Checked before the option's name, because each known option takes the next argument as its
    // value. An unknown option in last place is therefore reported as needing a value. When an
    // option is repeated, the last value wins.
    if (i + 1 >= argc) return Usage(std::string(option) + " needs a value");
    if (option == "--openmoji") {
      openmoji = argv[++i];
    } else if (option == "--font") {
      font = argv[++i];
    } else {
      return Usage("unknown option " + std::string(option));
    }
  }
  std::optional<std::string> error;
  // Options are parsed without regard to the kind, so pencils accepts --openmoji or --font and
  // ignores them.
  if (kind == "pencils") {
    error = pb::art_gen::GeneratePencils(out);
  } else if (kind == "icons" || kind == "users") {
    // The path is dereferenced just below, so it has to be present by then.
    if (!openmoji) return Usage(std::string(kind) + " needs --openmoji");
    error = kind == "icons" ? pb::art_gen::GenerateIcons(*openmoji, out)
                            : pb::art_gen::GenerateFakeUsers(*openmoji, out);
  } else if (kind == "nice-words") {
    if (!font) return Usage("nice-words needs --font");
    error = pb::art_gen::GenerateNiceWords(*font, out);
  } else {
    return Usage("unknown kind of content " + std::string(kind));
  }
  if (error) {
    std::fprintf(stderr, "art-gen %.*s: %s\n", static_cast<int>(kind.size()), kind.data(), error->c_str());
    return 1;
  }
  return 0;
}
