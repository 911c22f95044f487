#!/usr/bin/env python3
"""The JavaScript of the web version, wherever it stands: the files of web/,
the scripts inside web/index.html and the EM_JS blocks of the C++ sources.

  javascript.py format [--check]   lays it out with clang-format (the
                                   JavaScript section of .clang-format);
                                   --check changes nothing and fails, naming
                                   each file not laid out so
  javascript.py lint               checks it with eslint (web/eslint.yaml)

Each piece is handed to the tool as a file of its own, at its own lines,
so that what the tool says names the place in the source.
"""
import json
import os
import re
import subprocess
import sys
import tempfile

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FORMAT = os.environ.get("CLANG_FORMAT", "clang-format-16")
LINT = os.environ.get("ESLINT", "eslint")
# The C++ sources that hold JavaScript, and the folders looked through.
CPP_FOLDERS = ("src", "bench", "tests", "fuzz")
EM_JS = re.compile(r"\bEM_(ASYNC_)?JS\s*\(")
SCRIPT = re.compile(r"<script>\n(.*?)</script>", re.S)
# Where a block of JavaScript is formatted for the C++ formatter to pass over.
PLACEHOLDER = "NUMBRIO_JAVASCRIPT_{}"


def read(path):
    with open(path, encoding="utf-8") as file:
        return file.read()


def web_files():
    folder = os.path.join(TOP, "web")
    return sorted(os.path.join("web", name) for name in os.listdir(folder) if name.endswith(".js"))


def cpp_files():
    found = []
    for folder in CPP_FOLDERS:
        for root, folders, names in os.walk(os.path.join(TOP, folder)):
            folders[:] = [name for name in folders if name != "node_modules"]
            for name in names:
                if name.endswith((".cpp", ".h")):
                    path = os.path.join(root, name)
                    if EM_JS.search(read(path)):
                        found.append(os.path.relpath(path, TOP))
    return sorted(found)


def skip_string(text, at):
    """The index past the string, template or comment starting at text[at]."""
    opening = text[at]
    if text.startswith("//", at):
        end = text.find("\n", at)
        return len(text) if end < 0 else end
    if text.startswith("/*", at):
        return text.index("*/", at + 2) + 2
    at += 1
    while text[at] != opening:
        at += 2 if text[at] == "\\" else 1
    return at + 1


def matching(text, at):
    """The index of the bracket that closes the one at text[at]."""
    pairs = {"(": ")", "{": "}", "[": "]"}
    depth = []
    while True:
        char = text[at]
        if char in "'\"`" or text.startswith("//", at) or text.startswith("/*", at):
            at = skip_string(text, at)
            continue
        if char in pairs:
            depth.append(pairs[char])
        elif depth and char == depth[-1]:
            depth.pop()
            if not depth:
                return at
        at += 1


class Block:
    """One EM_JS block: its name, its parameters and its body's braces."""

    def __init__(self, text, match):
        self.asynchronous = bool(match.group(1))
        arguments = match.end() - 1
        close = matching(text, arguments)
        inside = text[arguments + 1:close]
        parameters_at = inside.index("(")
        self.name = inside[:parameters_at].split(",")[1].strip()
        parameters_end = matching(inside, parameters_at)
        parts = [part.strip() for part in inside[parameters_at + 1:parameters_end].split(",")]
        self.parameters = [re.findall(r"\w+", part)[-1] for part in parts if part]
        self.open = text.index("{", arguments + 1 + parameters_end)
        self.close = matching(text, self.open)

    def wrapped(self, body):
        keyword = "async function" if self.asynchronous else "function"
        return f"{keyword} {self.name}({', '.join(self.parameters)}) {body}"


def blocks(text):
    return [Block(text, match) for match in EM_JS.finditer(text)]


def clang_format(text, name):
    return subprocess.run([FORMAT, "--style=file", f"--assume-filename={os.path.join(TOP, name)}"], input=text,
                          capture_output=True, text=True, check=True).stdout


def indent_of(text, at):
    start = text.rfind("\n", 0, at) + 1
    line = text[start:]
    return line[:len(line) - len(line.lstrip(" "))]


def format_body(body, indent):
    """A block's body laid out as JavaScript, indented from its line."""
    laid = clang_format("function block() " + body + "\n", "block.js").rstrip("\n").split("\n")
    inner = laid[1:-1]
    if len(inner) == 1 and len(indent) + len(inner[0]) < 100:
        return "{ " + inner[0].strip() + " }"
    lines = [indent + line if line else "" for line in inner]
    return "{\n" + "\n".join(lines) + "\n" + indent + "}"


def format_cpp(path):
    """The C++ laid out with its blocks held aside, then each block laid out
    as JavaScript where it stands."""
    text = read(os.path.join(TOP, path))
    found = blocks(text)
    bodies = []
    held = text
    for number, block in reversed(list(enumerate(found))):
        bodies.insert(0, text[block.open:block.close + 1])
        held = held[:block.open] + "{ " + PLACEHOLDER.format(number) + " }" + held[block.close + 1:]
    laid = clang_format(held, path)
    for number in range(len(found)):
        mark = "{ " + PLACEHOLDER.format(number) + " }"
        at = laid.index(mark)
        laid = laid[:at] + format_body(bodies[number], indent_of(laid, at)) + laid[at + len(mark):]
    return laid


def format_html(path):
    text = read(os.path.join(TOP, path))
    return SCRIPT.sub(lambda match: "<script>\n" + clang_format(match.group(1), "script.js") + "</script>", text)


def laid_out():
    """Each file with JavaScript and how it reads laid out."""
    for path in web_files():
        yield path, clang_format(read(os.path.join(TOP, path)), path)
    yield "web/index.html", format_html("web/index.html")
    for path in cpp_files():
        yield path, format_cpp(path)


def format_all(check):
    unlaid = []
    for path, text in laid_out():
        if read(os.path.join(TOP, path)) == text:
            continue
        if check:
            unlaid.append(path)
        else:
            with open(os.path.join(TOP, path), "w", encoding="utf-8") as file:
                file.write(text)
    for path in unlaid:
        print(f"{path}: not laid out as scripts/format.sh lays out its JavaScript", file=sys.stderr)
    return 1 if unlaid else 0


def at_its_lines(text, start, piece):
    """The piece of text, with the lines before it left empty."""
    return "\n" * text.count("\n", 0, start) + piece


def lint_copies(folder):
    """Writes each piece of JavaScript under folder, at its lines, as a file
    whose name says which source it comes from and how it runs."""
    copies = {}

    def write(name, text, source):
        target = os.path.join(folder, name)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "w", encoding="utf-8") as file:
            file.write(text)
        copies[target] = source

    for path in web_files():
        write(path, read(os.path.join(TOP, path)), path)
    html = read(os.path.join(TOP, "web/index.html"))
    for number, match in enumerate(SCRIPT.finditer(html)):
        write(f"web/index.html.{number}.js", at_its_lines(html, match.start(1), match.group(1)), "web/index.html")
    for path in cpp_files():
        text = read(os.path.join(TOP, path))
        pieces = ""
        for block in blocks(text):
            line = text.count("\n", 0, block.open)
            column = block.open - text.rfind("\n", 0, block.open) - 1
            pieces += "\n" * (line - pieces.count("\n")) + " " * column
            pieces += block.wrapped(text[block.open:block.close + 1])
        write(path + ".js", pieces + "\n", path)
    return copies


def lint():
    with tempfile.TemporaryDirectory() as folder:
        copies = lint_copies(folder)
        # The configuration's patterns name files from where it lies.
        config = os.path.join(folder, "eslint.yaml")
        with open(config, "w", encoding="utf-8") as file:
            file.write(read(os.path.join(TOP, "web/eslint.yaml")))
        environment = dict(os.environ)
        # A Node.js other than Debian's finds Debian's packages here too.
        environment["NODE_PATH"] = environment.get("NODE_PATH") or "/usr/share/nodejs"
        ran = subprocess.run([LINT, "--no-eslintrc", "--config", config,
                              "--format", "json", *sorted(os.path.relpath(copy, folder) for copy in copies)],
                             cwd=folder, capture_output=True, text=True, env=environment)
        if ran.returncode not in (0, 1) or not ran.stdout:
            sys.stderr.write(ran.stderr)
            return 2
        failed = 0
        for result in json.loads(ran.stdout):
            source = copies[os.path.join(folder, os.path.relpath(result["filePath"], folder))]
            for message in result["messages"]:
                failed += 1
                print(f"{source}:{message.get('line', 0)}:{message.get('column', 0)}: {message['message']}"
                      f" ({message.get('ruleId') or 'syntax'})")
        return 1 if failed else 0


def main():
    arguments = sys.argv[1:]
    if arguments in (["format"], ["format", "--check"]):
        return format_all("--check" in arguments)
    if arguments == ["lint"]:
        return lint()
    print(__doc__.strip(), file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main())
