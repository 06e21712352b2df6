#!/usr/bin/env python3
"""Packages a host build's content folder for the browser build.

Packages, all mounted at /content:
  content-start: what the first level needs (see START_FILES); the page loads it before the game starts.
  content-fonts-<language>: the faces of a language the start package does not hold; the page loads
                 its language's package, when it has one, with content-start.
  content-rest:  everything else, the next classic levels first; the page fetches it once the first level
                 can be played. The game loads those files when first needed, through its asset loader,
                 which waits for this package when a file is not there yet.
The packages loaded before the game are file_packager's (.data and .js). content-rest is the page's own
(platform/web/browser_runtime.js): its files one after another in content-rest.data, streamed and
created a few at a time between frames, so that no frame waits for thousands of files at once.
Writes the packages, content.json (every package's files with their byte ranges in its .data, the sizes,
and the font package of each language) and content-fonts.js (that last table, for the page) into the
site folder.

  tools/web-content.py --content build/release/app/content \\
      --packager /usr/share/emscripten/tools/file_packager.py --out build/web/site
"""
import argparse
import concurrent.futures
import fnmatch
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

# Classic levels in the start package: the first one is played before the rest can have arrived.
START_LEVELS = 1

# What the first level needs, as fnmatch patterns over the content folder's paths ("!" keeps a file
# out); everything else comes later. Besides these: the first classic levels (START_LEVELS) and the
# pictures of the pencil the player holds from the start (first_pencil_pictures).
START_FILES = [
    "*.json", "*.txt",  # the lists, configurations and texts the services read at start (any folder)
    "!fonts/LICENSE-fonts.txt",  # shipped beside the fonts, never read by the game
    "shaders/*",
    "fonts/latin-cyrillic-*", "fonts/fallback-*",  # the default language's faces; others on first need
    # The interface icons the first level shows (its controls, colour choice and tutorial); the others
    # are blank until the later package has arrived.
    "icons/settings.png", "icons/gallery.png", "icons/sparkles.png", "icons/check.png", "icons/hand.png",
    "icons/undo.png", "icons/auto_coloring.png", "icons/free_coloring.png", "icons/video_ad.png",
    "icons/loading.png",
]
# The pencil's pictures drawn in the level.
IN_LEVEL_PENCIL_PICTURES = ("GameplayPencilColorBody", "GameplayPencilDetails", "Shadow", "PencilTip")


def all_files(content):
    for folder, _, names in os.walk(content):
        for name in names:
            yield os.path.relpath(os.path.join(folder, name), content).replace(os.sep, "/")


def first_levels(content, count=None):
    """The keys ("levels/classic/red-heart") of the first `count` classic levels (all of them: None)."""
    with open(os.path.join(content, "levels", "classic.json"), encoding="utf-8") as stream:
        return json.load(stream)["listOfLevels"][:count]


def first_pencil_pictures(content):
    """The first pencil's pictures in the level ("pencils/sunny_yellow_body.png")."""
    with open(os.path.join(content, "pencils", "pencils.json"), encoding="utf-8") as stream:
        pencil = json.load(stream)["Pencils"][0]
    return {"pencils/" + pencil[name]["image"] for name in IN_LEVEL_PENCIL_PICTURES if name in pencil}


def is_start_file(path, start_levels, start_pencil):
    """Level files are sorted first: only the first classic levels, and no large picture, start."""
    if path.startswith("levels/classic/"):
        return any(path == level + ".json" or (path.startswith(level + "-") and path.endswith(".png"))
                   for level in start_levels)
    if path.startswith("levels/large/"):
        return False
    if any(pattern == "!" + path for pattern in START_FILES):
        return False
    return path in start_pencil or any(fnmatch.fnmatchcase(path, pattern) for pattern in START_FILES)


PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def smallest_png(source, target):
    """Copies a PNG with its image data deflated at zlib's best level (the same pixels and chunks; the
    content generators write a faster level). Anything that is not a plain PNG is copied as it is."""
    with open(source, "rb") as stream:
        png = stream.read()
    chunks, position = [], len(PNG_SIGNATURE)
    try:
        if not png.startswith(PNG_SIGNATURE):
            raise ValueError("no PNG signature")
        while position < len(png):
            length, kind = struct.unpack(">I4s", png[position:position + 8])
            chunks.append((kind, png[position + 8:position + 8 + length]))
            position += 12 + length
        image_data = b"".join(data for kind, data in chunks if kind == b"IDAT")
        packed = zlib.compress(zlib.decompress(image_data), 9)
    except (ValueError, struct.error, zlib.error):
        shutil.copyfile(source, target)
        return
    if len(packed) >= len(image_data):
        shutil.copyfile(source, target)
        return
    out, written = [PNG_SIGNATURE], False
    for kind, data in chunks:
        if kind == b"IDAT":
            if written:
                continue
            data, written = packed, True
        out.append(struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data)))
    with open(target, "wb") as stream:
        stream.write(b"".join(out))


def stage(content, path, staging):
    target = os.path.join(staging, path)
    os.makedirs(os.path.dirname(target), exist_ok=True)
    if path.endswith(".png"):
        smallest_png(os.path.join(content, path), target)
    else:
        shutil.copyfile(os.path.join(content, path), target)


def stage_all(content, files, staging):
    with concurrent.futures.ProcessPoolExecutor() as workers:
        for staged in [workers.submit(stage, content, path, staging) for path in files]:
            staged.result()


# file_packager's table of where each file lies in its .data, in the package's script.
PACKAGER_TABLE = re.compile(r'loadPackage\((\{"files":.*\})\);?\s*$', re.MULTILINE)


def package(packager, content, files, out, name):
    """One file_packager package of `files` (paths under `content`), mounted at /content; its size and
    its table: [{"path", "start", "end"}] in the order of its .data."""
    with tempfile.TemporaryDirectory() as staging:
        stage_all(content, files, staging)
        data = os.path.join(out, name + ".data")
        command = [sys.executable, packager, data, "--preload", staging + "@/content",
                   "--js-output=" + os.path.join(out, name + ".js")]
        done = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        # Its reminder to link with -sFORCE_FILESYSTEM is heeded (app/CMakeLists.txt); anything else is news.
        for line in done.stderr.splitlines():
            if "FORCE_FILESYSTEM" not in line:
                print(line, file=sys.stderr)
        if done.returncode != 0:
            sys.exit(f"web-content: the packager failed on {name}")
    with open(os.path.join(out, name + ".js"), encoding="utf-8") as stream:
        table = PACKAGER_TABLE.search(stream.read())
    if not table:
        sys.exit(f"web-content: {name}.js holds no file table")
    entries = [{"path": entry["filename"].removeprefix("/content/"), "start": entry["start"], "end": entry["end"]}
               for entry in json.loads(table.group(1))["files"]]
    return os.path.getsize(data), sorted(entries, key=lambda entry: entry["start"])


def own_package(content, files, out, name):
    """A package of the page's own loader: `files` one after another in name.data, in this order; its size
    and its table, as package() gives them."""
    entries, offset = [], 0
    with tempfile.TemporaryDirectory() as staging:
        stage_all(content, files, staging)
        with open(os.path.join(out, name + ".data"), "wb") as data:
            for path in files:
                with open(os.path.join(staging, path), "rb") as stream:
                    contents = stream.read()
                data.write(contents)
                entries.append({"path": path, "start": offset, "end": offset + len(contents)})
                offset += len(contents)
    # A file_packager script of an earlier build would be stale beside it.
    stale = os.path.join(out, name + ".js")
    if os.path.exists(stale):
        os.remove(stale)
    return offset, entries


def in_play_order(paths, levels):
    """The later package's files, the classic levels first in the order they are played (the next one is
    the first to arrive), then the rest by name."""
    rank = {level: index for index, level in enumerate(levels)}

    def key(path):
        # A level's file is its key + ".json", its pictures its key + "-area-1.png" and the like: the
        # longest key the path starts with names its level.
        stem = path.removesuffix(".json")
        while stem.startswith("levels/classic/"):
            if stem in rank:
                return (rank[stem], path)
            if "-" not in stem:
                break
            stem = stem.rsplit("-", 1)[0]
        return (len(rank), path)

    return sorted(paths, key=key)


def language_font_packages(content, starts):
    """The faces each language of the text styles needs beyond the start package, one package per set
    of faces ("content-fonts-ja"): {package: [paths]}, and {language: package} for the page, which
    fetches its language's package before the game starts (the game's language is fixed for the run)."""
    with open(os.path.join(content, "text", "localize_styles.json"), encoding="utf-8") as stream:
        styles = json.load(stream)["LocalizationStyles"]
    languages_of_faces = {}
    for style in styles:
        faces = frozenset(face["file"] for kind in ("faces", "boldFaces") for face in style["fontAsset"][kind]
                          if not starts.get(face["file"], True))
        if faces:
            languages_of_faces.setdefault(faces, []).append(style["language"])
    packages, package_of = {}, {}
    for faces, languages in languages_of_faces.items():
        name = "content-fonts-" + "-".join(languages)
        packages[name] = sorted(faces)
        package_of.update({language: name for language in languages})
    return packages, package_of


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--content", required=True, help="a host build's app/content folder")
    parser.add_argument("--packager", required=True, help="Emscripten's tools/file_packager.py")
    parser.add_argument("--out", required=True, help="the site folder")
    parser.add_argument("--start-levels", type=int, default=START_LEVELS,
                        help=f"classic levels in the start package (default {START_LEVELS})")
    arguments = parser.parse_args()
    if not os.path.isfile(os.path.join(arguments.content, "levels", "classic.json")):
        sys.exit(f"web-content: {arguments.content} holds no generated content; build the host content first "
                 "(cmake --preset release && cmake --build --preset release --target pencilbox)")
    os.makedirs(arguments.out, exist_ok=True)
    files = sorted(all_files(arguments.content))
    start_levels = first_levels(arguments.content, arguments.start_levels)
    start_pencil = first_pencil_pictures(arguments.content)
    starts = {path: is_start_file(path, start_levels, start_pencil) for path in files}
    font_packages, font_package_of = language_font_packages(arguments.content, starts)
    chosen = {"content-start": [path for path in files if starts[path]]}
    chosen.update(font_packages)
    in_font_packages = {path for paths in font_packages.values() for path in paths}
    rest = [path for path in files if not starts[path] and path not in in_font_packages]
    manifest = {"packages": [], "fontPackages": font_package_of}
    for name, paths in chosen.items():
        size, table = package(arguments.packager, arguments.content, paths, arguments.out, name)
        manifest["packages"].append({"name": name, "bytes": size, "files": table})
        print(f"web-content: {name}.data {size / 1024:.0f} KB, {len(paths)} files")
    size, table = own_package(arguments.content, in_play_order(rest, first_levels(arguments.content)),
                              arguments.out, "content-rest")
    manifest["packages"].append({"name": "content-rest", "bytes": size, "files": table})
    print(f"web-content: content-rest.data {size / 1024:.0f} KB, {len(rest)} files (streamed by the page)")
    with open(os.path.join(arguments.out, "content.json"), "w", encoding="utf-8") as stream:
        json.dump(manifest, stream, indent=1)
        stream.write("\n")
    # The page reads which package holds the faces of its language before it loads the game.
    with open(os.path.join(arguments.out, "content-fonts.js"), "w", encoding="utf-8") as stream:
        stream.write("var pencilboxFontPackages = " + json.dumps(font_package_of, sort_keys=True) + ";\n")


if __name__ == "__main__":
    main()
