#!/usr/bin/env python3
"""Checks that the floors of src/ include only downwards.

Floors, lowest first: platform core (db, text, ini, archive, net), platform ui (ui, web),
store, domain, ui, app. A file may include files of its own floor and of the floors below,
except that store and domain build on the platform core alone, not on the platform ui; store
and domain (and the platform core) include nothing of Qt but Qt Core and Qt Network; headers
of store and domain declare no mutable variable `extern`; store and domain never reach the
process's current Session (Ses()); no file but the clock (platform/text/Clock.cpp) reads the
system's date or time: every "today" and "now" goes through the clock that tests fix and the
program date.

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
# The floors each floor may include. Not a simple order: store and domain link Qt Core only,
# so the widgets of the platform ui are out of their reach.
ALLOWED = {0: {0}, 1: {0, 1}, 2: {0, 2}, 3: {0, 2, 3}, 4: {0, 1, 2, 3, 4}, 5: {0, 1, 2, 3, 4, 5}}
# Floors that build against Qt Core alone.
CORE_ONLY = {0, 2, 3}
QT_ONLY_CORE = ('QtCore', 'QtNetwork')

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
TOKENS = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)
EXTERN = re.compile(r'\bextern\b')
SES_CALL = re.compile(r'\bSes\s*\(\s*\)')
SYSTEM_CLOCK = re.compile(r'\b(?:QDate\s*::\s*currentDate|QDateTime\s*::\s*currentDateTime(?:Utc)?'
                          r'|QTime\s*::\s*currentTime)\b')
CLOCK = 'platform/text/Clock.cpp'


def qt_header_dirs(explicit):
    if explicit:
        return explicit if os.path.isdir(os.path.join(explicit, 'QtCore')) else None
    for c in ('/usr/include/x86_64-linux-gnu/qt6', '/usr/include/aarch64-linux-gnu/qt6', '/usr/include/qt6'):
        if os.path.isdir(os.path.join(c, 'QtCore')):
            return c
    return None


def qt_headers(qt_dir):
    """Names of the headers of Qt Core and Qt Network (<QString>, <QtCore/QString>...), and
    those of the other Qt modules (so that <qwidget.h> is known as well)."""
    core, other = set(), set()
    for module in sorted(os.listdir(qt_dir)):
        d = os.path.join(qt_dir, module)
        if not module.startswith('Qt') or not os.path.isdir(d):
            continue
        names = core if module in QT_ONLY_CORE else other
        names.add(module)
        for f in os.listdir(d):
            names.add(f)
            names.add(module + '/' + f)
    return core, other - core


def blank(text, keep_strings):
    # Comments (and, unless kept, the insides of literals) become blanks; line numbers stay.
    def repl(m):
        s = m.group(0)
        if s.startswith(('"', "'")):
            if keep_strings:
                return s
            return s[0] + re.sub(r'[^\n]', ' ', s[1:-1]) + s[-1]
        return re.sub(r'[^\n]', ' ', s)
    return TOKENS.sub(repl, text)


def line_of(text, pos):
    return text.count('\n', 0, pos) + 1


def strip_template_args(s):
    prev = None
    while prev != s:
        prev = s
        s = re.sub(r'<[^<>]*>', ' ', s)
    return s


def mutable_extern(decl):
    """Whether the declaration after `extern` (up to its ';') declares a variable that can
    be assigned."""
    if decl.lstrip().startswith('"'):
        return False  # extern "C": the C interface of a library
    if re.match(r'\s*template\b', decl):
        return False  # an explicit instantiation declaration
    d = strip_template_args(decl)
    d = re.split(r'[={]', d, maxsplit=1)[0].strip()
    pointer_declarator = re.search(r'\(\s*[*&]', d)
    if not pointer_declarator and re.search(r'\)\s*(?:const|noexcept|override|final|&|\s)*(?:->.*)?$', d):
        return False  # a function
    if '*' in d:
        return not re.search(r'\*[^*]*\bconst\b[^*]*$', d)  # the pointer itself must be const
    return not re.search(r'\b(?:const|constexpr)\b', d)


def resolve(rel, target):
    if floor(target) is not None:
        return target
    # A quoted include is looked up beside the including file first.
    joined = os.path.normpath(os.path.join(os.path.dirname(rel), target)).replace(os.sep, '/')
    return joined if not joined.startswith('..') else target


def check_file(root, rel, qt, out):
    f = floor(rel)
    if f is None:
        return
    with open(os.path.join(root, rel), encoding='utf-8', errors='replace') as fh:
        text = fh.read()
    code = blank(text, keep_strings=True)
    for n, line in enumerate(code.split('\n'), 1):
        m = INCLUDE.match(line)
        if not m:
            continue
        kind, target = m.groups()
        dest = resolve(rel, target) if kind == '"' else target
        g = floor(dest)
        if g is not None:
            if g not in ALLOWED[f]:
                out.append((rel, n, f'{NAMES[f]} includes {target} of {NAMES[g]}'))
        elif f in CORE_ONLY and qt is not None:
            core, other = qt
            head = target.split('/')[0]
            if target not in core and head not in core \
                    and (head.startswith('Q') or head.startswith('qt') or target in other):
                out.append((rel, n, f'{NAMES[f]} includes <{target}>, which is not Qt Core'))
    bare = blank(text, keep_strings=False)
    if rel != CLOCK:
        for m in SYSTEM_CLOCK.finditer(bare):
            out.append((rel, line_of(bare, m.start()),
                        f'reads the system clock ({m.group(0)}); use the program\'s clock (platform/text/Clock.h)'))
    if f not in (2, 3):
        return
    if rel.endswith(('.h', '.hpp')):
        for m in EXTERN.finditer(bare):
            end = bare.find(';', m.end())
            decl = bare[m.end():end if end >= 0 else len(bare)]
            if mutable_extern(decl):
                out.append((rel, line_of(bare, m.start()),
                            f'{NAMES[f]} declares a mutable extern variable in a header'))
    for m in SES_CALL.finditer(bare):
        before = bare[:m.start()].rstrip()
        if before.endswith(('.', '->')) or re.search(r'[\w>]\s*::$', before):
            continue  # a member of that name
        if re.search(r'\bSession\s*&$', before):
            continue  # the bridge's own declaration or definition
        out.append((rel, line_of(bare, m.start()),
                    f'{NAMES[f]} reaches the current Session instead of the one it was given'))


def main(argv):
    p = argparse.ArgumentParser()
    p.add_argument('--root', default=os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'src'))
    p.add_argument('--qt-headers')
    p.add_argument('paths', nargs='*')
    a = p.parse_args(argv)
    root = os.path.normpath(a.root)
    qt_dir = qt_header_dirs(a.qt_headers)
    if a.qt_headers and qt_dir is None:
        print(f'check-layers: {a.qt_headers} holds no QtCore folder', file=sys.stderr)
        return 2
    qt = qt_headers(qt_dir) if qt_dir else None
    wanted = [x.strip('/') for x in a.paths]
    out = []
    for d, dirs, files in os.walk(root):
        dirs.sort()
        for name in sorted(files):
            if not name.endswith(('.h', '.cpp', '.hpp', '.cc')):
                continue
            rel = os.path.relpath(os.path.join(d, name), root).replace(os.sep, '/')
            if wanted and not any(rel == x or rel.startswith(x + '/') for x in wanted):
                continue
            check_file(root, rel, qt, out)
    for rel, n, message in sorted(set(out)):
        print(f'{rel}:{n}: {message}')
    if qt is None:
        print('check-layers: Qt headers not found; the Qt Core rule was not checked', file=sys.stderr)
    return 1 if out else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
