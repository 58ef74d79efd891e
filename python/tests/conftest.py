"""The card for the tests: a card emulator (rzcardd) on a fresh device root.

``card`` starts one per test and stops it afterwards; ``card.ctl(...)``
sends it a control command (``rzcardd ctl``), which is how a test makes the
card misbehave. rzcardd is taken from RZ_BIN_DIR when that is set (a build
tree's bin/), else from PATH.
"""

import os
import shutil
import signal
import subprocess

import pytest

import rzapi


def _rzcardd():
    folder = os.environ.get("RZ_BIN_DIR")
    program = os.path.join(folder, "rzcardd") if folder else shutil.which("rzcardd")
    if not program or not os.path.exists(program):
        pytest.fail("rzcardd not found: set RZ_BIN_DIR or put it on PATH")
    return program


class Card:
    def __init__(self, root, scenario=None):
        self.root = root
        self.program = _rzcardd()
        args = [self.program, "--daemon", "--quiet"]
        if scenario:
            args += ["--scenario", scenario]
        subprocess.run(args, check=True, env=self._env())

    def _env(self):
        return dict(os.environ, RZ_ROOT=str(self.root))

    def ctl(self, *words):
        """Runs one control command; returns its reply (fails the test if refused)."""
        done = subprocess.run([self.program, "ctl", *map(str, words)], env=self._env(),
                              capture_output=True, text=True)
        if done.returncode != 0:
            pytest.fail(f"rzcardd ctl {' '.join(map(str, words))}: {done.stderr.strip()}")
        return done.stdout

    def stop(self):
        pid_file = self.root / "run" / "rzcardd.pid"
        pid = int(pid_file.read_text().split()[0]) if pid_file.exists() else None
        subprocess.run([self.program, "ctl", "quit"], env=self._env(), capture_output=True)
        if pid is not None and pid_file.exists():
            try:
                os.kill(pid, signal.SIGTERM)
            except ProcessLookupError:
                pass


@pytest.fixture
def device_root(tmp_path, monkeypatch):
    root = tmp_path / "device"
    root.mkdir()
    monkeypatch.setenv("RZ_ROOT", str(root))
    return root


@pytest.fixture
def card(device_root):
    c = Card(device_root)
    yield c
    rzapi.RZDisconnect()  # a test that connected leaves no connection behind
    c.stop()
