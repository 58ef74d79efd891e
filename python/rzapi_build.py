"""Builds the Python package rzapi from this folder.

The package is rzapi/ (its modules and py.typed) with what is written from
the library's sources (../api/exports.def, ../api/include/rzapi.h): the
table _exports.py and the type stub __init__.pyi (gen_exports.py); beside
it the dist-info folder that names the version and the pytest plugin's
entry point (pyproject.toml). A package that loads the library from a place
relative to itself (a build tree, a prefix of cmake --install) also has
_location.py; one without loads the installed librzapi.so.1.

As the PEP 517 backend of pyproject.toml it builds wheels (pip install
./python), editable wheels and source archives; for CMake it writes the
package into a folder:

    rzapi_build.py assemble OUT_DIR [LIBRARY]
"""

import base64
import hashlib
import os
import shutil
import sys
import tarfile
import tempfile
import tomllib
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
TOP = os.path.dirname(HERE)
SOURCES = (os.path.join(TOP, "api", "exports.def"), os.path.join(TOP, "api", "include", "rzapi.h"))
PACKAGE = "rzapi"
GENERATED = ("_exports.py", "__init__.pyi")


def _project():
    with open(os.path.join(HERE, "pyproject.toml"), "rb") as f:
        return tomllib.load(f)["project"]


def _version():
    sys.path.insert(0, HERE)
    import header_table
    if all(os.path.isfile(p) for p in SOURCES):
        return header_table.read(*SOURCES)["VERSION"]
    # A source archive carries the table written when it was made.
    namespace = {}
    with open(os.path.join(HERE, PACKAGE, "_exports.py"), encoding="utf-8") as f:
        exec(f.read(), namespace)
    return namespace["TABLE"]["VERSION"]


def _write(path, content):
    """Writes text only when it changed, so a build tree's files keep their times."""
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            if f.read() == content:
                return
    with open(path, "w", encoding="utf-8") as f:
        f.write(content)


def _dist_info(out_dir, version):
    project = _project()
    name = f"{PACKAGE}-{version}.dist-info"
    folder = os.path.join(out_dir, name)
    os.makedirs(folder, exist_ok=True)
    _write(os.path.join(folder, "METADATA"),
           f"Metadata-Version: 2.1\nName: {project['name']}\nVersion: {version}\n"
           f"Summary: {project['description']}\nRequires-Python: {project['requires-python']}\n")
    groups = project.get("entry-points", {})
    _write(os.path.join(folder, "entry_points.txt"), "".join(
        f"[{group}]\n" + "".join(f"{k} = {v}\n" for k, v in points.items()) + "\n"
        for group, points in groups.items()))
    for old in os.listdir(out_dir):
        if old.startswith(PACKAGE + "-") and old.endswith(".dist-info") and old != name:
            shutil.rmtree(os.path.join(out_dir, old))
    return name


def assemble(out_dir, library=None):
    """Writes the package and its dist-info into out_dir; returns the dist-info's name."""
    source = os.path.join(HERE, PACKAGE)
    target = os.path.join(out_dir, PACKAGE)
    os.makedirs(target, exist_ok=True)
    files = sorted(f for f in os.listdir(source) if f.endswith((".py", ".pyi")) or f == "py.typed")
    for name in files:
        with open(os.path.join(source, name), encoding="utf-8") as f:
            _write(os.path.join(target, name), f.read())
    if all(os.path.isfile(p) for p in SOURCES):
        sys.path.insert(0, HERE)
        import gen_exports
        version = gen_exports.write(*SOURCES, target)["VERSION"]
    elif all(os.path.isfile(os.path.join(source, g)) for g in GENERATED):
        version = _version()  # a source archive: its generated files were copied
    else:
        raise RuntimeError(f"rzapi_build: neither {' nor '.join(SOURCES)} nor a written "
                           f"table: build from the project's source tree")
    if library:
        _write(os.path.join(target, "_location.py"),
               f"# Generated: the library this module loads.\nLIBRARY = {library!r}\n")
    keep = set(files) | set(GENERATED) | ({"_location.py"} if library else set())
    for old in os.listdir(target):
        path = os.path.join(target, old)
        if old not in keep and os.path.isfile(path):
            os.remove(path)
    return _dist_info(out_dir, version)


# ---- PEP 517 --------------------------------------------------------------


def _record_line(path, data):
    digest = base64.urlsafe_b64encode(hashlib.sha256(data).digest()).rstrip(b"=").decode()
    return f"{path},sha256={digest},{len(data)}\n"


def _wheel(wheel_directory, tree, dist_info, version):
    """Zips the folder tree as a wheel, with its WHEEL and RECORD files."""
    with open(os.path.join(tree, dist_info, "WHEEL"), "w", encoding="utf-8") as f:
        f.write("Wheel-Version: 1.0\nGenerator: rzapi_build\nRoot-Is-Purelib: true\n"
                "Tag: py3-none-any\n")
    name = f"{PACKAGE}-{version}-py3-none-any.whl"
    record = ""
    with zipfile.ZipFile(os.path.join(wheel_directory, name), "w", zipfile.ZIP_DEFLATED) as z:
        for folder, dirs, files in os.walk(tree):
            dirs[:] = sorted(d for d in dirs if d != "__pycache__")
            for file in sorted(files):
                path = os.path.join(folder, file)
                arcname = os.path.relpath(path, tree).replace(os.sep, "/")
                with open(path, "rb") as f:
                    data = f.read()
                z.writestr(arcname, data)
                record += _record_line(arcname, data)
        record += f"{dist_info}/RECORD,,\n"
        z.writestr(f"{dist_info}/RECORD", record)
    return name


def build_wheel(wheel_directory, config_settings=None, metadata_directory=None):
    with tempfile.TemporaryDirectory() as tree:
        dist_info = assemble(tree)
        return _wheel(wheel_directory, tree, dist_info, _version())


def build_editable(wheel_directory, config_settings=None, metadata_directory=None):
    """A wheel that puts this folder on sys.path: the module of the source tree,
    which reads its table from the header when imported."""
    with tempfile.TemporaryDirectory() as tree:
        version = _version()
        dist_info = _dist_info(tree, version)
        with open(os.path.join(tree, f"_{PACKAGE}_editable.pth"), "w", encoding="utf-8") as f:
            f.write(HERE + "\n")
        return _wheel(wheel_directory, tree, dist_info, version)


def build_sdist(sdist_directory, config_settings=None):
    """This folder with the package's table and stub already written, so the
    archive builds without the library's sources."""
    version = _version()
    base = f"{PACKAGE}-{version}"
    name = base + ".tar.gz"
    with tempfile.TemporaryDirectory() as generated:
        assemble(generated)
        with tarfile.open(os.path.join(sdist_directory, name), "w:gz") as tar:
            for file in ("pyproject.toml", "rzapi_build.py", "header_table.py",
                         "gen_exports.py", "stub_writer.py"):
                tar.add(os.path.join(HERE, file), f"{base}/{file}")
            tar.add(os.path.join(generated, PACKAGE), f"{base}/{PACKAGE}",
                    filter=lambda t: None if "__pycache__" in t.name else t)
            metadata = os.path.join(generated, f"{base}.dist-info", "METADATA")
            tar.add(metadata, f"{base}/PKG-INFO")
    return name


def main(argv):
    if len(argv) not in (3, 4) or argv[1] != "assemble":
        sys.exit("usage: rzapi_build.py assemble OUT_DIR [LIBRARY]")
    assemble(argv[2], argv[3] if len(argv) == 4 else None)


if __name__ == "__main__":
    main(sys.argv)
