#!/usr/bin/env python3
"""Runs every benchmark program and prints one table of their ratios at the end.

Each program prints, besides its own report, one line per ratio
    BENCH-RATIO <program> <label> <ratio> <target or -> <pass|miss|->
and stops with a line "BENCH-ERROR <program> <message>" when its set-up fails or its two sides
disagree. The programs' full output goes to the terminal and to <bench dir>/logs/<program>.log.

    bench-table.py [BENCH_DIR] [--only NAME ...]

Exits with 1 when a program failed (an error, a crash, no ratio at all); a missed target is
shown in the table but is not a failure.
"""
import argparse
import os
import subprocess
import sys


def programs(folder, only):
    names = sorted(n for n in os.listdir(folder)
                   if n.startswith('bench_') and os.access(os.path.join(folder, n), os.X_OK)
                   and os.path.isfile(os.path.join(folder, n)))
    return [n for n in names if not only or n in only]


def run(folder, name, logs):
    rows, errors = [], []
    env = dict(os.environ, QT_QPA_PLATFORM='offscreen')
    with open(os.path.join(logs, name + '.log'), 'w', encoding='utf-8') as log:
        proc = subprocess.Popen([os.path.join(folder, name)], cwd=folder, env=env, stdout=subprocess.PIPE,
                                stderr=subprocess.STDOUT, text=True, errors='replace')
        for line in proc.stdout:
            sys.stdout.write(line)
            log.write(line)
            parts = line.split()
            # The label may hold spaces: the ratio, target and result are the last three words.
            if len(parts) >= 6 and parts[0] == 'BENCH-RATIO':
                rows.append([' '.join(parts[2:-3])] + parts[-3:])
            elif len(parts) >= 2 and parts[0] == 'BENCH-ERROR':
                errors.append(' '.join(parts[2:]))
        code = proc.wait()
    if code != 0 and not errors:
        errors.append('exited with %d' % code)
    if not rows and not errors:
        errors.append('printed no ratio')
    return rows, errors


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser()
    ap.add_argument('folder', nargs='?', default=os.path.join(here, '..', 'build', 'bench'))
    ap.add_argument('--only', nargs='*', default=[])
    a = ap.parse_args()
    a.folder = os.path.abspath(a.folder)  # each program runs inside it
    logs = os.path.join(a.folder, 'logs')
    os.makedirs(logs, exist_ok=True)
    table, failed = [], False
    for name in programs(a.folder, a.only):
        print('=== %s' % name, flush=True)
        rows, errors = run(a.folder, name, logs)
        for r in rows:
            table.append([name] + r)
        for e in errors:
            table.append([name, 'ERROR', '-', '-', e])
            failed = True
    head = ['program', 'benchmark', 'ratio', 'target', 'result']
    widths = [max(len(str(r[i])) for r in table + [head]) for i in range(4)]
    print()
    print('  '.join(h.ljust(w) for h, w in zip(head, widths + [0])).rstrip())
    for r in table:
        print('  '.join(str(c).ljust(w) for c, w in zip(r, widths + [0])).rstrip())
    misses = sum(1 for r in table if r[4] == 'miss')
    print('\n%d ratios, %d within target, %d missed, %s' % (
        sum(1 for r in table if r[1] != 'ERROR'), sum(1 for r in table if r[4] == 'pass'), misses,
        'programs failed' if failed else 'no program failed'))
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
