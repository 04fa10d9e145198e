#!/usr/bin/env python3
"""The layer check: every #include in src/ points down the layers.

- src/engine/ includes only engine headers (and the standard and third-party libraries), never SDL or GL.
- Only src/platform/ includes SDL or GL headers.
- The game's subsystem folders include nothing from content/, platform/ or app/.
- The game folders include only their own folder or folders below it, in the order written in
  docs/architecture.md on the line that starts with "Game folders, lowest first:".

Prints each offending include as FILE:LINE: #include ... and why, and exits with 1 when there is one.
Usage: scripts/check-layers.py [ROOT]   (ROOT defaults to the folder above this script)
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
# SDL, OpenGL and its loaders, EGL.
SDL_OR_GL = re.compile(r"^(SDL2?/|SDL[_.]|GL/|GLES\d*/|EGL/|KHR/|epoxy/)")
SUBSYSTEMS = {"game", "level", "racers", "bridges", "view", "ui",
              "audio", "progress", "services", "i18n", "input", "devtools"}
ABOVE_THE_GAME = {"content", "platform", "app"}
ORDER_LINE = re.compile(r"^Game folders, lowest first:\s*(.+)$", re.MULTILINE)


def game_order(root):
    doc = root / "docs" / "architecture.md"
    match = ORDER_LINE.search(doc.read_text(encoding="utf-8"))
    if not match:
        sys.exit(f'{doc}: no line "Game folders, lowest first: a < b < ..." to check against')
    names = [n.strip(" `.") for n in match.group(1).split("<")]
    return {name: rank for rank, name in enumerate(names)}, " < ".join(names)


def problems(root):
    src = root / "src"
    order, written = game_order(root)
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".hpp", ".cpp", ".cc", ".inl") or not path.is_file():
            continue
        rel = path.relative_to(src)
        folder = rel.parts[0] if len(rel.parts) > 1 else ""
        for number, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            quoted, name = m.group(1) == '"', m.group(2)
            target = name.split("/", 1)[0] if quoted and "/" in name else ""
            why = None
            if SDL_OR_GL.match(name) and folder != "platform":
                why = "only src/platform/ includes SDL or GL"
            elif folder == "engine" and quoted and target != "engine":
                why = "the engine includes nothing above it"
            elif folder in SUBSYSTEMS and target in ABOVE_THE_GAME:
                why = f"{folder}/ is below {target}/"
            elif folder in order and target in order and order[target] > order[folder]:
                why = f"{folder}/ may not include {target}/ (game folders, lowest first: {written})"
            if why:
                yield f"src/{rel.as_posix()}:{number}: {line.strip()}: {why}"


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    found = list(problems(root))
    for p in found:
        print(p)
    if found:
        print(f"layer check: {len(found)} include(s) point up the layers", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
