#!/usr/bin/env python3
"""Checks that the floors of src/ include only downwards.

Floors, lowest first: platform core (db, text, ini, archive, net), platform ui (ui, web),
store, domain, ui, app. A file may include files of its own floor and of the floors below;
store and domain (and the platform core) include nothing of Qt but Qt Core and Qt Network;
headers of store and domain declare no mutable variable `extern`; store and domain never
reach the process's current Session (Ses()).

Prints one line per violation, "file:line: message", and exits with 1 when there is any.
    check-layers.py [--root SRC] [--qt-headers DIR] [PATH...]
PATHs (relative to the root) limit the files checked.
"""
import argparse
import os
import re
import sys

CORE_PLATFORM = ('platform/db/', 'platform/text/', 'platform/ini/', 'platform/archive/', 'platform/net/')
UI_PLATFORM = ('platform/ui/', 'platform/web/')

# Floor rank of each part of the tree; a file may include only ranks up to its own.
def floor(path):
    if path.startswith(CORE_PLATFORM):
        return 0
    if path.startswith(UI_PLATFORM):
        return 1
    if path.startswith('store/'):
        return 2
    if path.startswith('domain/'):
        return 3
    if path.startswith('ui/'):
        return 4
    if path.startswith('app/'):
        return 5
    return None

NAMES = {0: 'the platform core', 1: 'the platform ui', 2: 'store', 3: 'domain', 4: 'ui', 5: 'app'}
# Floors that build against Qt Core alone.
CORE_ONLY = {0, 2, 3}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
EXTERN = re.compile(r'^\s*extern\s+(?!"C")(?!const\b)(?!constexpr\b)')
TOKENS = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)


def qt_header_dirs(explicit):
    candidates = [explicit] if explicit else []
    candidates += ['/usr/include/x86_64-linux-gnu/qt6', '/usr/include/aarch64-linux-gnu/qt6', '/usr/include/qt6']
    for c in candidates:
        if c and os.path.isdir(os.path.join(c, 'QtCore')):
            return c
    return None


def core_headers(qt_dir):
    """Names of the headers of Qt Core and Qt Network (<QString>, <QtCore/QString>...)."""
    names = set()
    for module in ('QtCore', 'QtNetwork'):
        d = os.path.join(qt_dir, module)
        if not os.path.isdir(d):
            continue
        for f in os.listdir(d):
            names.add(f)
            names.add(module + '/' + f)
        names.add(module)
    return names


def strip_comments(text):
    # Keeps line numbers: comments become blanks, string literals stay (includes use them).
    def repl(m):
        s = m.group(0)
        if s.startswith(('"', "'")):
            return s
        return re.sub(r'[^\n]', ' ', s)
    return TOKENS.sub(repl, text)


def check_file(root, rel, core_names, out):
    f = floor(rel)
    if f is None:
        return
    with open(os.path.join(root, rel), encoding='utf-8', errors='replace') as fh:
        text = fh.read()
    code = strip_comments(text)
    for n, line in enumerate(code.split('\n'), 1):
        m = INCLUDE.match(line)
        if m:
            kind, target = m.groups()
            if kind == '"':
                g = floor(target)
                if g is not None and g > f:
                    out.append(f'{rel}:{n}: {NAMES[f]} includes {target} of {NAMES[g]}')
                elif g is not None and f == 1 and g == 1:
                    pass
                if f == 0 and g == 1:
                    out.append(f'{rel}:{n}: {NAMES[f]} includes {target} of {NAMES[g]}')
            elif f in CORE_ONLY and core_names is not None:
                head = target.split('/')[0]
                if (head.startswith('Q') or head.startswith('qt')) and target not in core_names \
                        and head not in core_names:
                    out.append(f'{rel}:{n}: {NAMES[f]} includes <{target}>, which is not Qt Core')
        if f in (2, 3):
            if rel.endswith('.h') and EXTERN.match(line):
                out.append(f'{rel}:{n}: {NAMES[f]} declares a mutable extern variable in a header')
            if re.search(r'(?<![\w.>:])Ses\s*\(\s*\)', line):
                out.append(f'{rel}:{n}: {NAMES[f]} reaches the current Session instead of the one it was given')


def main(argv):
    p = argparse.ArgumentParser()
    p.add_argument('--root', default=os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'src'))
    p.add_argument('--qt-headers')
    p.add_argument('paths', nargs='*')
    a = p.parse_args(argv)
    root = os.path.normpath(a.root)
    qt_dir = qt_header_dirs(a.qt_headers)
    core_names = core_headers(qt_dir) if qt_dir else None
    out = []
    for d, _, files in os.walk(root):
        for name in sorted(files):
            if not name.endswith(('.h', '.cpp', '.hpp', '.cc')):
                continue
            rel = os.path.relpath(os.path.join(d, name), root).replace(os.sep, '/')
            if a.paths and not any(rel.startswith(x.rstrip('/')) for x in a.paths):
                continue
            check_file(root, rel, core_names, out)
    for line in sorted(out):
        print(line)
    if core_names is None:
        print('check-layers: Qt headers not found; the Qt Core rule was not checked', file=sys.stderr)
    return 1 if out else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
