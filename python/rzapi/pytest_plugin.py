"""The pytest plugin of rzapi: a card emulator (rzcardd) for each test.

Installed with the module (its entry point in the group pytest11), so any
test can ask for these fixtures without a conftest.py of its own:

- ``device_root``: a fresh device root, the RZ_ROOT of the test's calls;
- ``card``: the emulator of a card that has joined its network, on virtual
  time, stopped after the test. ``card.ctl(...)`` sends it a control command
  (``rzcardd ctl``), which is how a test makes the card misbehave.

rzcardd is taken from RZ_BIN_DIR when that is set (a build tree's bin/),
else from PATH. Disable the plugin with ``-p no:rzapi``.
"""

import os
import shutil
import signal
import subprocess
import time
from collections.abc import Iterator
from pathlib import Path

import pytest


def _rzcardd() -> str:
    folder = os.environ.get("RZ_BIN_DIR")
    program = os.path.join(folder, "rzcardd") if folder else shutil.which("rzcardd")
    if not program or not os.path.exists(program):
        pytest.fail("rzcardd not found: set RZ_BIN_DIR or put it on PATH")
    return program


class Card:
    """A card emulator on virtual time, past the card's search for its network."""

    SEARCH_MS = 1000  # the default scenario's card has joined "RZNET" by then

    def __init__(self, root: Path, scenario: str | None = None) -> None:
        self.root = root
        self.program = _rzcardd()
        args = [self.program, "--daemon", "--quiet", "--virtual-time"]
        if scenario:
            args += ["--scenario", scenario]
        subprocess.run(args, check=True, env=self._env())
        self.advance(self.SEARCH_MS)

    def _env(self) -> dict:
        return dict(os.environ, RZ_ROOT=str(self.root))

    def ctl(self, *words: object) -> str:
        """Runs one control command; returns its reply (fails the test if refused)."""
        done = subprocess.run([self.program, "ctl", *map(str, words)], env=self._env(),
                              capture_output=True, text=True)
        if done.returncode != 0:
            pytest.fail(f"rzcardd ctl {' '.join(map(str, words))}: {done.stderr.strip()}")
        return done.stdout

    def advance(self, ms: int) -> None:
        """Moves the card's time forward."""
        self.ctl("advance", ms)

    def stop(self) -> int | None:
        """Asks the emulator to quit; returns its process id (None if it had gone)."""
        pid_file = self.root / "run" / "rzcardd.pid"
        pid = int(pid_file.read_text().split()[0]) if pid_file.exists() else None
        subprocess.run([self.program, "ctl", "quit"], env=self._env(), capture_output=True)
        return pid


def _alive(pid: int) -> bool:
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return False
    return True


def _wait_for_exit(pid: int) -> None:
    """Waits up to 5 s for an emulator that was asked to quit, then ends it."""
    for _ in range(100):
        if not _alive(pid):
            return
        time.sleep(0.05)
    os.kill(pid, signal.SIGTERM)


@pytest.fixture
def device_root(tmp_path: Path, monkeypatch: pytest.MonkeyPatch) -> Path:
    """A fresh device root, the RZ_ROOT of the library calls in the test."""
    root = tmp_path / "device"
    root.mkdir()
    monkeypatch.setenv("RZ_ROOT", str(root))
    return root


@pytest.fixture(scope="session")
def _rzapi_quitting() -> Iterator[list]:
    """Emulators asked to quit; each takes a moment to exit, so the session
    waits for them once, at its end, instead of after every test."""
    pids: list = []
    yield pids
    for pid in pids:
        _wait_for_exit(pid)


@pytest.fixture
def card(device_root: Path, _rzapi_quitting: list) -> Iterator[Card]:
    """The emulator of a card that has joined its network."""
    import rzapi  # only a test that asks for a card loads the library

    c = Card(device_root)
    yield c
    rzapi.raw.RZDisconnect()  # a test that connected leaves no connection behind
    pid = c.stop()
    if pid is not None:
        _rzapi_quitting.append(pid)
