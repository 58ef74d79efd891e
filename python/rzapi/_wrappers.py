"""The library's functions twice: as ctypes prototypes (raw) and as Python
calls with the header's signature, checked arguments and exceptions."""

import ctypes
import functools
import inspect
import operator

from . import _errors
from ._buffers import CLASSES, TYPES
from ._codes import Code
from ._families import ANSWERS
from ._ltv import Ltv
from ._arguments import KINDS

_ANSWER_CODES = tuple(Code[c] for c in ANSWERS)


class Raw:
    """The library's functions with their C argument and result types (ctypes)."""


Raw.__module__ = __package__  # shown, and typed in the stub, as rzapi.Raw


def _c_type(type_name, pointer):
    t = TYPES[type_name]
    return ctypes.POINTER(t) if pointer else t


def prototypes(library, functions):
    """The library's functions as attributes of Raw (one library per process)."""
    for entry in functions:
        f = getattr(library, entry["name"])
        f.restype = TYPES[entry["result"]]
        params = entry["params"]
        if not any(p[0] == "..." for p in params):
            f.argtypes = [_c_type(t, pointer) for t, pointer, _const, _name in params]
        setattr(Raw, entry["name"], f)
    return Raw()


_ANNOTATION_NAMES = {"int": int, "str": str, "bytes": bytes, "Ltv": Ltv, "None": None, **CLASSES}


def _annotation(text):
    """The type an annotation of the table names: NAME, A | B, tuple[A, B, ...]."""
    if text.startswith("tuple[") and text.endswith("]"):
        return tuple[tuple(_annotation(t) for t in text[6:-1].split(", "))]
    if " | " in text:
        return functools.reduce(operator.or_, (_annotation(t) for t in text.split(" | ")))
    return _ANNOTATION_NAMES[text]


def signature(entry):
    params = []
    for name, annotation, optional in entry["python"]:
        if name.startswith("*"):
            params.append(inspect.Parameter(name[1:], inspect.Parameter.VAR_POSITIONAL,
                                            annotation=_annotation(annotation)))
        else:
            params.append(inspect.Parameter(name, inspect.Parameter.POSITIONAL_OR_KEYWORD,
                                            default=None if optional else inspect.Parameter.empty,
                                            annotation=_annotation(annotation)))
    return inspect.Signature(params, return_annotation=_annotation(entry["returns"]))


def wrapper(raw, entry):
    name = entry["name"]
    function = getattr(raw, name)
    checked = entry["result"] == "RZRESULT"
    plan = entry["steps"]
    sig = signature(entry)

    def call(*args, **kwargs):
        try:
            values = sig.bind(*args, **kwargs).arguments
        except TypeError as wrong:
            raise TypeError(f"{name}: {wrong}") from None
        steps = [KINDS[s["kind"]](name, s) for s in plan]
        c_args = [a for step in steps for a in step.prepare(values)]
        code = function(*c_args)
        if checked and code not in _ANSWER_CODES:
            raise _errors.error(raw, name, code)
        outputs = [v for step in steps for v in step.collect()]
        if not checked:
            outputs.insert(0, code)
        if not outputs:
            return None
        return outputs[0] if len(outputs) == 1 else tuple(outputs)

    call.__name__ = call.__qualname__ = name
    call.__module__ = __package__
    call.__doc__ = entry["doc"]
    call.__signature__ = sig
    call.__annotations__ = {p.name: p.annotation for p in sig.parameters.values()}
    call.__annotations__["return"] = sig.return_annotation
    return call
