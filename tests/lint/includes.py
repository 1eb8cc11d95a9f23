#!/usr/bin/env python3
"""Fails on an #include "..." under src/ that points the wrong way, naming file:line and the rule.

Includes point one way: app -> content -> scripts -> kit -> engine. The app's tools (app/tools:
the bot, autoplay, the soak, the benchmarks) build on the product; the product never includes
them, but for the command line's dispatcher (app/main.cpp), which offers both. The presentation layer sits on
the kit and the engine; a renderer sees only the render list's plain data. Backends implement
engine interfaces and see nothing of the kit, the scripts or the content. docs/architecture.md
draws the same picture; the build enforces it too (each library exposes only its own headers).

Nor may a file configure a library's headers for itself (#define GLM_...): the files that saw the
headers without it would hold other definitions of the same types, which an optimiser working
across files may mix up. Such settings belong to the build, for every file alike.
"""
import os
import re
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
SRC = os.path.join(ROOT, "src")

# The render list's plain data: what a renderer may see of the presentation layer.
RENDER_LIST = {
    "presentation/render_list.h",
    "presentation/mesh_data.h",
    "presentation/packed_model.h",
    "presentation/ui_list.h",
    "presentation/text_layout.h",
    "presentation/text_layout.cpp",
}
# The GL header a window needs to make its context.
GL_API = "backends/gl/gl_api.h"

# What each part uses directly; what a part may include is what it uses, and what those use.
USES = {
    "engine": [],
    "kit": ["engine"],
    "state": ["engine"],
    "controls": ["kit", "state"],
    "ads": ["kit"],
    "audio": ["kit", "state"],
    "mission": ["kit", "state", "ads"],
    "wildlife": ["kit", "state", "mission"],
    "frontend": ["kit", "state", "ads", "mission"],
    "render list": [],
    "presentation": ["kit", "render list"],
    "content": ["state", "controls", "ads", "audio", "mission", "wildlife", "frontend"],
    "backends/font": ["render list"],
    "backends/gl": ["render list", "backends/font"],
    "backends/window": ["engine"],
    "backends/sdl": ["backends/window", GL_API],
    "backends/web": ["backends/window", GL_API, "backends/webstore"],
    "backends/openal": ["engine"],
    "backends/sqlite": ["engine"],
    "backends/webstore": ["engine"],
}
# The app chooses the backends and may include anything but its tools; the tools may include
# anything, the app among it.
ANYTHING = "app"
TOOLS = "app/tools"
# The one file of the product that includes the tools: the command line offers their subcommands.
JOINS_TOOLS = {"app/main.cpp"}

NAMES = {
    "engine": "the engine (platform/engine)",
    "kit": "the kit (platform/kit)",
    "render list": "the render list's data",
    GL_API: GL_API,
}


def part_of(path):
    """The part a path under src/ belongs to, or None."""
    if path in RENDER_LIST:
        return "render list"
    if path == GL_API:
        return GL_API
    parts = path.split("/")
    if parts[0] == "platform" and len(parts) > 2:
        return parts[1]
    if parts[0] == "backends" and len(parts) > 2:
        return "backends/" + parts[1]
    if parts[0] == ANYTHING and len(parts) > 2 and parts[1] == "tools":
        return TOOLS
    if parts[0] in USES or parts[0] == ANYTHING:
        return parts[0]
    return None


def allowed(part):
    """The parts `part` may include, itself among them."""
    seen, todo = {part}, list(USES.get(part, []))
    while todo:
        p = todo.pop()
        if p not in seen:
            seen.add(p)
            todo.extend(USES.get(p, []))
    # The GL backend's own folder holds gl_api.h.
    if part == "backends/gl":
        seen.add(GL_API)
    return seen


def name(part):
    return NAMES.get(part, part)


INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
CONFIGURES = re.compile(r"^\s*#\s*define\s+(GLM_\w+)")


def main():
    faults = []
    for folder, _, files in os.walk(SRC):
        for f in sorted(files):
            if not f.endswith((".h", ".cpp")):
                continue
            full = os.path.join(folder, f)
            rel = os.path.relpath(full, SRC).replace(os.sep, "/")
            part = part_of(rel)
            if part is None:
                faults.append(f"src/{rel}: in no part of the layering (add its folder to tests/lint/includes.py)")
                continue
            with open(full, encoding="utf-8", errors="replace") as text:
                for number, line in enumerate(text, 1):
                    if c := CONFIGURES.match(line):
                        faults.append(f"src/{rel}:{number}: defines {c.group(1)}: set it in the build, for every file")
                        continue
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    target = m.group(1)
                    where = f"src/{rel}:{number}"
                    if not os.path.isfile(os.path.join(SRC, target)):
                        faults.append(f'{where}: "{target}" is not a path under src/ (write it from src/)')
                        continue
                    to = part_of(target)
                    if to == TOOLS and part != TOOLS and rel not in JOINS_TOOLS:
                        faults.append(
                            f'{where}: includes "{target}" of the tools (app/tools): the product never includes '
                            "them (only app/main.cpp offers their commands)"
                        )
                        continue
                    if part in (ANYTHING, TOOLS) or to in allowed(part):
                        continue
                    may = sorted(name(p) for p in allowed(part) if p != part)
                    faults.append(
                        f'{where}: includes "{target}" of {name(to)}, but {name(part)} may include only '
                        f"its own headers{' and those of ' + ', '.join(may) if may else ''}"
                    )
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} fault(s) in the includes")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
