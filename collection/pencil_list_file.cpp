/*
 * Loads the pencil list and falls back to one built-in pencil, so the result holds at least one
 * entry, as PencilService requires.
 */
#include "collection/pencil_list_file.h"

#include "platform/error_log.h"
#include "platform/files.h"

namespace pb {

PencilData PlainPencil() {
  PencilData pencil;
  pencil.ID = "plain";
  pencil.OpenLevel = 0;
  return pencil;
}

PencilConfigs LoadPencilListOrPlain(const std::filesystem::path& file) {
  PencilConfigs configs;
  if (const auto text = files::ReadWholeFile(file))
    configs = LoadPencilConfigs(*text, file.string());
  else
    LogError("pencil list " + file.string() + ": missing or unreadable");
  // Covers both a file that could not be read and one that yielded no usable pencil.
  if (configs.Pencils.empty()) {
    LogError("pencil list " + file.string() + ": playing with the plain pencil");
    configs.Pencils.push_back(PlainPencil());
  }
  return configs;
}

}  // namespace pb
