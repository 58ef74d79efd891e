"""The module's table of the library's interface.

The build writes it (_exports.py) from the library's export list and its
header (python/gen_exports.py). A copy of the module in the project's source
tree has none: there it is read from those two files when imported.
"""

import importlib.util
import os
from typing import Any


def _from_source_tree() -> dict[str, Any]:
    here = os.path.dirname(os.path.abspath(__file__))
    python_dir = os.path.dirname(here)
    top = os.path.dirname(python_dir)
    reader = os.path.join(python_dir, "header_table.py")
    export_list = os.path.join(top, "api", "exports.def")
    header = os.path.join(top, "api", "include", "rzapi.h")
    if not all(os.path.isfile(p) for p in (reader, export_list, header)):
        raise ImportError(
            "rzapi: this copy of the module lacks its table (_exports.py, which the build "
            f"writes from rzapi.h) and {here} is not in the project's source tree; install "
            "the module (pip install ./python, or the Debian package python3-rzapi) or use "
            "a build tree's (PYTHONPATH=build/python)")
    found = importlib.util.spec_from_file_location("_rzapi_header_table", reader)
    assert found is not None and found.loader is not None
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    table: dict[str, Any] = module.read(export_list, header)
    return table


try:
    from ._exports import TABLE
except ModuleNotFoundError as missing:
    if missing.name != __package__ + "._exports":
        raise
    TABLE = _from_source_tree()
