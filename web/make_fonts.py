#!/usr/bin/python3
"""The page's two fonts: DejaVu Sans as it is, and WenQuanYi Micro Hei cut down to the characters the
game's texts use plus the common Chinese, Japanese and Korean ones, so the download stays small.

Usage: make_fonts.py OUT_DIR SOURCE_ROOT
"""
import pathlib
import shutil
import subprocess
import sys

DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
MICROHEI = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"


def legacy_set(codec, lead, trail):
    """Every character of a two-byte legacy code page's rows `lead` (the common-use level)."""
    out = set()
    for a in lead:
        for b in trail:
            try:
                out.update(bytes([a, b]).decode(codec))
            except UnicodeDecodeError:
                pass
    return out


def common_cjk():
    chars = set()
    chars |= legacy_set("gb2312", range(0xB0, 0xD8), range(0xA1, 0xFF))  # GB 2312 level 1: 3,755 hanzi
    chars |= legacy_set("big5", range(0xA4, 0xC6), range(0x40, 0xFF))    # Big5 frequent hanzi: 5,401
    chars |= legacy_set("euc_jp", range(0xB0, 0xD0), range(0xA1, 0xFF))  # JIS level 1 kanji: 2,965
    chars |= legacy_set("euc_kr", range(0xB0, 0xC9), range(0xA1, 0xFF))  # KS X 1001 Hangul: 2,350
    for first, last in [(0x3000, 0x30FF), (0xFF00, 0xFFEF), (0x3130, 0x318F)]:  # punctuation, kana, jamo
        chars.update(chr(c) for c in range(first, last + 1))
    return chars


def game_texts(root):
    """Every character in the data files and in the strings of the code: what the screens can show."""
    chars = set()
    for pattern in ["assets/**/*.txt", "assets/**/*.json", "src/**/*.cpp", "src/**/*.h"]:
        for path in root.glob(pattern):
            chars.update(path.read_text(encoding="utf-8", errors="ignore"))
    return {c for c in chars if ord(c) >= 0x80}


def main():
    out = pathlib.Path(sys.argv[1])
    root = pathlib.Path(sys.argv[2])
    out.mkdir(parents=True, exist_ok=True)
    shutil.copyfile(DEJAVU, out / "DejaVuSans.ttf")
    wanted = game_texts(root) | common_cjk() | {chr(c) for c in range(0x20, 0x7F)}
    text = out / "cjk-characters.txt"
    text.write_text("".join(sorted(wanted)), encoding="utf-8")
    subprocess.run(["/usr/bin/pyftsubset", MICROHEI, "--font-number=0", f"--text-file={text}",
                    "--layout-features=*", "--notdef-outline", "--no-hinting", "--desubroutinize",
                    f"--output-file={out / 'WenQuanYiMicroHei.ttf'}"], check=True)
    text.unlink()


if __name__ == "__main__":
    main()
