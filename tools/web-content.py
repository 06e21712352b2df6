#!/usr/bin/env python3
"""Packages a host build's content folder for the browser build.

Two packages, both mounted at /content:
  content-start: everything the game reads while it starts (texts, fonts, interface, pencils, sounds,
                 the level lists) and the first levels; the page loads it before the game starts.
  content-rest:  the other levels and the large pictures; the page fetches it once the game runs, and a
                 level load that needs a file from it waits for it.
Writes content-start.{data,js}, content-rest.{data,js} and content.json (what is in which package, and
the sizes) into the site folder.

  tools/web-content.py --content build/release/app/content \\
      --packager /usr/share/emscripten/tools/file_packager.py --out build/web/site
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile

# Classic levels in the start package: the first ones are played before the rest can have arrived.
START_LEVELS = 3


def all_files(content):
    for folder, _, names in os.walk(content):
        for name in names:
            yield os.path.relpath(os.path.join(folder, name), content).replace(os.sep, "/")


def first_levels(content, count):
    """The keys ("levels/classic/red-heart") of the first classic levels."""
    with open(os.path.join(content, "levels", "classic.json"), encoding="utf-8") as stream:
        return json.load(stream)["listOfLevels"][:count]


def is_start_file(path, start_levels):
    """Only level pictures can come late: the game loads them in the background when a level needs them,
    and such a load waits for the second package. Everything else is read while the game starts."""
    if path.startswith("levels/classic/"):
        return any(path == level + ".json" or (path.startswith(level + "-") and path.endswith(".png"))
                   for level in start_levels)
    if path.startswith("levels/large/"):
        return path.endswith("-icon.png")  # the gallery's icons are read with the list
    return True


def package(packager, content, files, out, name):
    """One file_packager package of `files` (paths under `content`), mounted at /content; its size."""
    with tempfile.TemporaryDirectory() as staging:
        for path in files:
            target = os.path.join(staging, path)
            os.makedirs(os.path.dirname(target), exist_ok=True)
            shutil.copyfile(os.path.join(content, path), target)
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
    return os.path.getsize(data)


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
    chosen = {"content-start": [path for path in files if is_start_file(path, start_levels)],
              "content-rest": [path for path in files if not is_start_file(path, start_levels)]}
    manifest = {"packages": []}
    for name, paths in chosen.items():
        size = package(arguments.packager, arguments.content, paths, arguments.out, name)
        manifest["packages"].append({"name": name, "bytes": size, "files": paths})
        print(f"web-content: {name}.data {size / 1024:.0f} KB, {len(paths)} files")
    with open(os.path.join(arguments.out, "content.json"), "w", encoding="utf-8") as stream:
        json.dump(manifest, stream, indent=1)
        stream.write("\n")


if __name__ == "__main__":
    main()
