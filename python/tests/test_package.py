"""The module as a Python package: pip install ./python into a fresh venv
(offline), the pytest plugin it ships, the library it finds or the error that
names where it looked, the source tree's copy, and its types for mypy."""

import os
import subprocess
import sys
import textwrap
from pathlib import Path

import pytest

import rzapi

PYTHON_DIR = Path(__file__).resolve().parents[1]
TYPED = Path(__file__).resolve().parent / "typed"
# The Debian interpreter and its pip, pytest and mypy (scripts/setup.sh).
DEBIAN_PYTHON = "/usr/bin/python3"


def _has(module):
    found = subprocess.run([DEBIAN_PYTHON, "-c", f"import {module}"], capture_output=True)
    return found.returncode == 0


def _clean_env(**extra):
    """The environment without this run's module path or library choice."""
    env = {k: v for k, v in os.environ.items() if k not in ("PYTHONPATH", "RZAPI_LIBRARY")}
    env.update(PYTHONDONTWRITEBYTECODE="1", **extra)
    return env


def _run(args, **kwargs):
    return subprocess.run(args, capture_output=True, text=True, **kwargs)


@pytest.fixture(scope="module")
def venv(tmp_path_factory):
    """A fresh venv (seeing Debian's pytest) with the module installed by pip,
    from this folder, with no package index."""
    if not _has("pip") or not _has("venv"):
        pytest.skip("Debian's python3-pip and python3-venv are not installed (scripts/setup.sh)")
    folder = tmp_path_factory.mktemp("venv")
    subprocess.run([DEBIAN_PYTHON, "-m", "venv", "--without-pip", "--system-site-packages",
                    str(folder)], check=True)
    python = folder / "bin" / "python"
    done = _run([DEBIAN_PYTHON, "-m", "pip", "--python", str(python), "install", "--no-index",
                 "--no-cache-dir", "--quiet", str(PYTHON_DIR)], env=_clean_env())
    assert done.returncode == 0, done.stdout + done.stderr
    return python


def test_pip_installs_the_package_with_its_stub_and_entry_point(venv):
    done = _run([str(venv), "-c", textwrap.dedent("""
        import importlib.metadata as m, importlib.util as u, pathlib
        found = u.find_spec("rzapi")
        folder = pathlib.Path(found.origin).parent
        print(m.version("rzapi"), sorted(p.name for p in folder.iterdir() if p.suffix != ".pyc"
              and p.name in ("py.typed", "__init__.pyi", "_exports.py", "_location.py")))
        print([e.value for e in m.entry_points(group="pytest11") if e.name == "rzapi"])
        """)], env=_clean_env())
    assert done.returncode == 0, done.stderr
    assert done.stdout.splitlines() == [
        f"{rzapi.__version__} ['__init__.pyi', '_exports.py', 'py.typed']",
        "['rzapi.pytest_plugin']"]


def test_without_a_library_the_import_error_names_both_places(venv):
    done = _run([str(venv), "-c", "import rzapi"], env=_clean_env(LD_LIBRARY_PATH=""))
    if done.returncode == 0:
        pytest.skip("librzapi.so.1 is installed on this machine")
    last = done.stderr.strip().splitlines()[-1]
    assert last.startswith("ImportError: rzapi: no adapter API library: RZAPI_LIBRARY is not set")
    assert "librzapi.so.1" in last and "circular" not in done.stderr

    done = _run([str(venv), "-c", "import rzapi"],
                env=_clean_env(RZAPI_LIBRARY="/nonexistent/librzapi.so.1"))
    last = done.stderr.strip().splitlines()[-1]
    assert "RZAPI_LIBRARY=/nonexistent/librzapi.so.1 does not load" in last
    assert "librzapi.so.1" in last.split("unset it to load")[1]


def test_the_installed_plugin_gives_a_test_its_card(venv, tmp_path):
    (tmp_path / "test_users_app.py").write_text(textwrap.dedent("""
        import rzapi

        def test_the_card_is_on_its_network(card):
            assert rzapi.RZCurrentSSIDGet() == "RZNET"
            card.ctl("eject")
            try:
                rzapi.RZCommunicationsQualityGet()
            except rzapi.NotAvailable:
                return
            raise AssertionError("no NotAvailable")
        """))
    done = _run([str(venv), "-m", "pytest", "-q", "-p", "no:cacheprovider", str(tmp_path)],
                cwd=tmp_path, env=_clean_env(RZAPI_LIBRARY=os.path.abspath(rzapi.library_path()),
                                             RZ_BIN_DIR=os.path.abspath(os.environ["RZ_BIN_DIR"])))
    assert done.returncode == 0, done.stdout + done.stderr
    assert "1 passed" in done.stdout


def test_the_source_tree_s_copy_imports_with_the_header_s_table():
    done = _run([sys.executable, "-c",
                 "import inspect, rzapi; print(rzapi.__version__, "
                 "inspect.signature(rzapi.RZConfigNameGet), rzapi.RZChannelGet.__doc__ == "
                 f"{rzapi.RZChannelGet.__doc__!r})"],
                env=_clean_env(PYTHONPATH=str(PYTHON_DIR), RZAPI_LIBRARY=rzapi.library_path()))
    assert done.returncode == 0, done.stderr
    assert done.stdout.split() == [rzapi.__version__, "(Cur:", "int)", "->", "str", "True"]


def test_mypy_checks_a_client_against_the_installed_stub(venv):
    if not _has("mypy"):
        pytest.skip("Debian's python3-mypy is not installed (scripts/setup.sh)")
    done = _run([DEBIAN_PYTHON, "-m", "mypy", "--python-executable", str(venv), "--strict",
                 "--no-incremental", "--cache-dir", os.devnull, str(TYPED / "client.py"),
                 str(TYPED / "misuse.py")], env=_clean_env())
    found = sorted((int(line.split(":")[1]), line) for line in done.stdout.splitlines()
                   if ": error: " in line)
    expected = [(number, line.split("# error: ")[1])
                for number, line in enumerate((TYPED / "misuse.py").read_text().splitlines(), 1)
                if "# error: " in line]
    assert [n for n, _ in found] == [n for n, _ in expected], done.stdout
    for (_, line), (_, text) in zip(found, expected):
        assert "misuse.py" in line and text in line, line


def test_the_stub_matches_the_module_at_run_time():
    if not _has("mypy.stubtest"):
        pytest.skip("Debian's python3-mypy is not installed (scripts/setup.sh)")
    package = Path(rzapi.__file__).resolve().parents[1]
    done = _run([DEBIAN_PYTHON, "-m", "mypy.stubtest", "rzapi", "--allowlist",
                 str(Path(__file__).parent / "stubtest_allowlist.txt")],
                env=_clean_env(PYTHONPATH=str(package), MYPYPATH=str(package),
                               RZAPI_LIBRARY=rzapi.library_path()))
    assert done.returncode == 0, done.stdout + done.stderr
