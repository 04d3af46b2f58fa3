#!/usr/bin/env python3
"""The layer check over a small tree of its own: a tree that keeps the rules passes silently,
each planted fault is named by file and line, and what only looks like a fault is let be."""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'scripts', 'check-layers.py')

# One or two files per floor, each using what its floor may use.
CLEAN_TREE = {
    'platform/db/Table.h': '#pragma once\n#include <QString>\n#include <vector>\n',
    'platform/text/Text.cpp': '#include "platform/db/Table.h"\n#include <QtCore/QString>\n',
    'platform/ui/Grid.h': '#pragma once\n#include "platform/db/Table.h"\n#include <QWidget>\n',
    'store/Session.h': ('#pragma once\n#include "platform/db/Table.h"\n#include <QString>\n'
                        'class Session {};\nSession& Ses();\n'),
    'store/Session.cpp': ('#include "store/Session.h"\n'
                          'Session& Ses()\n{\n    static Session s;\n    return s;\n}\n'),
    'domain/standings/Table.h': ('#pragma once\n#include "store/Session.h"\n'
                                 'extern const int MaxTeams;\nint Compute(Session& s);\n'),
    'domain/standings/Table.cpp': '#include "Table.h"\n#include "platform/db/Table.h"\n',
    'ui/standings/StandingsWindows.h': ('#pragma once\n#include "domain/standings/Table.h"\n'
                                        '#include "platform/ui/Grid.h"\n#include <QWidget>\n'),
    'ui/standings/Window.cpp': ('#include "ui/standings/StandingsWindows.h"\n'
                                'int Refresh() { return Compute(Ses()); }\n'),
    'app/Uvodni.h': '#pragma once\n#include "ui/standings/StandingsWindows.h"\n',
    'app/Uvodni.cpp': '#include "app/Uvodni.h"\n#include "store/Session.h"\n',
}

# (file, its text, the line that breaks a rule)
VIOLATIONS = [
    ('domain/standings/Table.cpp', '#include "Table.h"\n#include "ui/x/Y.h"\n', 2),
    ('store/Data.cpp', '#include "store/Session.h"\n\n#include "domain/a/B.h"\n', 3),
    ('ui/standings/Window.cpp', '#include "app/Uvodni.h"\n', 1),
    ('platform/db/Table.cpp', '#include "platform/db/Table.h"\n#include "platform/ui/X.h"\n', 2),
    ('domain/standings/Table.cpp', '#include "Table.h"\n#include <QWidget>\n', 2),
    ('store/Counts.h', '#pragma once\nextern int Pocet;\n', 2),
    ('domain/standings/Table.cpp', '#include "Table.h"\nint n() { return Ses().Data; }\n', 2),
    # Computations build without widgets, so the platform's widgets are out of their reach too.
    ('domain/standings/Table.cpp', '#include "platform/ui/Grid.h"\n', 1),
    ('store/Data.cpp', '#include "platform/web/Browser.h"\n', 1),
    # An include spelt relative to the file, or with angle brackets.
    ('domain/standings/Table.cpp', '#include "../../ui/standings/StandingsWindows.h"\n', 1),
    ('ui/standings/Window.cpp', '#include <app/Uvodni.h>\n', 1),
    ('store/Data.cpp', '#include <QtWidgets/QWidget>\n', 1),
    ('store/Data.cpp', 'void f()\n{\n    ::Ses();\n}\n', 3),
    ('domain/standings/Hooks.h', '#pragma once\nextern std::function<int()> TippingSport;\n', 2),
    ('domain/standings/Hooks.h', '#pragma once\nnamespace x { extern bool Busy; }\n', 2),
    ('domain/standings/Hooks.h', '#pragma once\nextern const char* Name;\n', 2),
    # The system's date and time outside the clock, on any floor.
    ('ui/standings/Window.cpp', '#include "ui/standings/StandingsWindows.h"\nQDate d = QDate::currentDate();\n', 2),
    ('domain/standings/Table.cpp', '#include "Table.h"\n\ndouble n() { return f(QDateTime :: currentDateTime()); }\n', 3),
    ('platform/text/Text.cpp', 'int h() { return QTime::currentTime().hour(); }\n', 1),
    ('app/Uvodni.cpp', 'auto t = QDateTime::currentDateTimeUtc();\n', 1),
]

# (file, its text): nothing of this is a fault.
ALLOWED = [
    ('domain/standings/Table.cpp', '// #include "ui/x/Y.h"\n/* Ses().Data\n#include <QWidget> */\n'),
    ('store/Counts.h', '#pragma once\nextern const int Limit;\nextern const char* const Name;\n'),
    ('store/Counts.h', '#pragma once\nextern "C" int sqlite3_zondal_init(void*);\nextern "C" {\nint g();\n}\n'),
    ('store/Counts.h', '#pragma once\nextern int Count(int from,\n                 int to);\n'),
    ('store/Counts.h', '#pragma once\nextern template class std::vector<int>;\n'),
    ('store/Data.cpp', 'int a = s.Ses();\nint b = p->Ses();\nint c = Buf::Ses();\nconst char* d = "Ses()";\n'),
    ('store/Data.cpp', '#include <QtNetwork/QNetworkReply>\n#include <QtCore>\n'),
    # The clock itself reads the system's time; elsewhere only a mention or elapsed time.
    ('platform/text/Clock.cpp', 'QDateTime now() { return QDateTime::currentDateTime(); }\n'),
    ('ui/standings/Window.cpp', '// QDate::currentDate() is the system date\nconst char* s = "QDate::currentDate()";\n'
                                'qint64 t = QDateTime::currentMSecsSinceEpoch();\n'),
]


class LayerCheckTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix='layers-')
        self.addCleanup(shutil.rmtree, self.dir)
        self.qt = os.path.join(self.dir, 'qt')
        for header in ('QtCore/QString', 'QtCore/QtCore', 'QtNetwork/QNetworkReply', 'QtWidgets/QWidget'):
            self.write(os.path.join(self.qt, header), '')

    def write(self, path, text):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, 'w', encoding='utf-8') as f:
            f.write(text)

    def tree(self, extra=None):
        root = tempfile.mkdtemp(dir=self.dir)
        files = dict(CLEAN_TREE)
        if extra:
            files[extra[0]] = extra[1]
        for rel, text in files.items():
            self.write(os.path.join(root, rel), text)
        return root

    def check(self, root):
        r = subprocess.run([sys.executable, SCRIPT, '--root', root, '--qt-headers', self.qt],
                           capture_output=True, text=True)
        return r.returncode, r.stdout, r.stderr

    def test_a_tree_that_keeps_the_rules_passes_silently(self):
        self.assertEqual(self.check(self.tree()), (0, '', ''))

    def test_each_fault_is_named_by_file_and_line(self):
        for rel, text, line in VIOLATIONS:
            with self.subTest(file=rel, text=text):
                rc, out, _ = self.check(self.tree((rel, text)))
                self.assertEqual(rc, 1, out)
                lines = out.splitlines()
                self.assertEqual(len(lines), 1, out)
                self.assertRegex(lines[0], '^' + re.escape(f'{rel}:{line}:') + r' \S')

    def test_what_only_looks_like_a_fault_passes(self):
        for rel, text in ALLOWED:
            with self.subTest(file=rel, text=text):
                self.assertEqual(self.check(self.tree((rel, text)))[:2], (0, ''))

    def test_a_qt_folder_without_qt_core_is_refused(self):
        # Else the Qt Core rule would quietly be checked against the machine's Qt instead.
        r = subprocess.run([sys.executable, SCRIPT, '--root', self.tree(), '--qt-headers', self.dir],
                           capture_output=True, text=True)
        self.assertEqual(r.returncode, 2)

if __name__ == '__main__':
    unittest.main()
