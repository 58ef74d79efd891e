"""The library's interface as the Python module sees it, read from its sources.

The names come from the export list (api/exports.def, RZ_EXPORT lines);
each one's parameters and comments, the codes, buffer kinds, constants,
buffer layouts, size checks and the version come from the public header.
Each function also gets its plan: how the Python call's values become the C
arguments (the steps), the Python parameters with their types, and what the
call returns. The module (rzapi/) walks that plan; the stub writer
(stub_writer.py) prints it as type hints. Plain data throughout.

read(exports_def_path, header_path) -> dict
"""

import re

EXPORT = re.compile(r"^\s*RZ_EXPORT\(\s*(\d+)\s*,\s*(\w+)\s*\)", re.M)
DECLARATION = re.compile(r"\bRZAPI\s+(\w+)\s+(\w+)\s*\(([^)]*)\)\s*;")
PARAMETER = re.compile(r"^(const\s+)?(\w+)\s*(\*?)\s*(\w+)$")
DEFINE = re.compile(r"^#define\s+([A-Z][A-Z0-9_]*)\s+(-?\d+)\b", re.M)
ENUM = re.compile(r"\benum\s*\{([^}]*)\}\s*;")
STRUCT = re.compile(r"\btypedef\s+struct\s+(\w+)\s*\{([^}]*)\}\s*(\w+)\s*;")
FIELD = re.compile(r"^(\w+)\s+(\w+)(?:\[(\w+)\])?$")
SIZE_CHECK = re.compile(r"\bRZ_STATIC_ASSERT\(\s*sizeof\((\w+)\)\s*==\s*(\d+)\s*,")
SECTION = re.compile(r"^/\*\s*-{4}\s*(.*?)\s*-*\s*\*/$")
COMMENT = re.compile(r"/\*\s*(.*?)\s*\*/")
NAME_IN_DECLARATION = re.compile(r"\bRZAPI\s+\w+\s+(\w+)\s*\(")
ORDINALS = re.compile(r"^\d+(?:\s*(?:,|to)\s*\d+)*\s*(?::\s*|$)")
BYTES_IN_SECTION = re.compile(r"\b(\d+) bytes\b")

# The 32-bit integer types of the header, with the values each holds.
INTEGERS = {"int32_t": (-2**31, 2**31 - 1), "uint32_t": (0, 2**32 - 1)}
# Room the module gives what a call writes: texts (both library strings and
# every text record hold 256 characters), byte strings, and 8-bit key texts.
TEXT_CAPACITY = 256
BYTES_CAPACITY = 1024
CHARS_CAPACITY = 64
# Buffers that a call reads although their parameter is not const: the
# caller's actor range that the compatibility check compares.
READ_AND_WRITTEN = {("RZDAICompatibilityGet", "Val")}


class HeaderError(Exception):
    """The sources do not describe an interface the module can take."""


def without_comments(text):
    return re.sub(r"//[^\n]*", "", re.sub(r"/\*.*?\*/", " ", text, flags=re.S))


def exports(def_text):
    names = [(int(o), n) for o, n in EXPORT.findall(without_comments(def_text))]
    if not names:
        raise HeaderError("no RZ_EXPORT lines in the export list")
    return names


def parameters(name, text):
    text = " ".join(text.split())
    if text in ("void", ""):
        return []
    out = []
    for p in text.split(","):
        p = p.strip()
        if p == "...":
            out.append(("...", False, False, "..."))
            continue
        m = PARAMETER.match(p)
        if not m:
            raise HeaderError(f"{name}: parameter '{p}' is not TYPE NAME or TYPE* NAME")
        out.append((m.group(2), bool(m.group(3)), bool(m.group(1)), m.group(4)))
    return out


def comments(raw_header):
    """Each declared function's section title and note, from the header's comments.

    A section is a '/* ---- Title ---- */' line. A note is the comment at the
    end of a declaration, or a comment on a line of its own, which speaks for
    the declarations after it up to the next blank line. Ordinal numbers at a
    note's start are dropped (the table has them).
    """
    found = {}
    section, standing, pending = "", "", ""
    for line in raw_header.splitlines():
        stripped = line.strip()
        heading = SECTION.match(stripped)
        if heading:
            section, standing = heading.group(1), ""
            continue
        if not stripped:
            standing = ""
            continue
        if stripped.startswith("/*") and stripped.endswith("*/"):
            standing = _note(COMMENT.match(stripped).group(1))
            continue
        pending += " " + stripped
        if ";" not in stripped:
            continue
        name = NAME_IN_DECLARATION.search(pending)
        if name:
            trailing = COMMENT.search(pending[pending.index(";"):])
            note = _note(trailing.group(1)) if trailing else ""
            found[name.group(1)] = (re.sub(r"\s*\(ordinals? [^)]*\)", "", section),
                                    note or standing)
        pending = ""
    return found


def _note(text):
    text = ORDINALS.sub("", text).strip()
    return text[:1].upper() + text[1:] if text else ""


# ---- Plans ----------------------------------------------------------------


def _is(param, type_name, pointer):
    return param is not None and param[0] == type_name and param[1] == pointer


def _step(kind, c_count, name=None, **detail):
    return dict(kind=kind, c=c_count, name=name, **detail)


def steps(function, params, struct_names, section):
    """The steps of a parameter list, pairing a pointer with the size after it."""
    out = []
    i = 0
    while i < len(params):
        t, pointer, const, name = params[i]
        after = params[i + 1] if i + 1 < len(params) else None
        sized_in = _is(after, "uint32_t", False)
        sized_out = _is(after, "uint32_t", True)
        if t == "...":
            out.append(_step("variadic", 1, "args"))
        elif t == "RZCHAR" and pointer and const:
            out.append(_step("in_text", 2 if sized_in else 1, name, sized=sized_in))
        elif t == "RZCHAR" and pointer and sized_out:
            out.append(_step("out_text", 2, capacity=TEXT_CAPACITY))
        elif t in ("uint8_t", "char") and pointer and const:
            size = None if sized_in else _fixed_size(function, name, section)
            out.append(_step("in_bytes", 2 if sized_in else 1, name, element=t, size=size))
        elif t in ("uint8_t", "char") and pointer:
            if sized_out:
                capacity = BYTES_CAPACITY if t == "uint8_t" else CHARS_CAPACITY
                out.append(_step("out_bytes", 2, element=t, sized=True, capacity=capacity))
            else:
                size = _fixed_size(function, name, section)
                out.append(_step("out_bytes", 1, element=t, sized=False, capacity=size))
        elif t == "RZLtv" and pointer:
            out.append(_step("record", 1, name))
        elif t in struct_names and pointer:
            if const:
                kind = "in_buffer"
            elif (function, name) in READ_AND_WRITTEN:
                kind = "inout_buffer"
            else:
                kind = "out_buffer"
            out.append(_step(kind, 1, name, buffer=t))
        elif t in INTEGERS and pointer:
            out.append(_step("out_int", 1, type=t))
        elif t in INTEGERS:
            out.append(_step("in_int", 1, name, type=t))
        else:
            raise HeaderError(f"{function}: the module cannot take parameter {name} ({t})")
        i += out[-1]["c"]
    return out


def _fixed_size(function, name, section):
    """The byte count of an unsized byte pointer: its section title states it."""
    m = BYTES_IN_SECTION.search(section)
    if not m:
        raise HeaderError(f"{function}: {name} has no size parameter and its section "
                          f"('{section}') names no byte count")
    return int(m.group(1))


_ANNOTATIONS = {"in_int": "int", "in_text": "str", "in_bytes": "bytes", "record": "Ltv"}
_OUTPUTS = {"out_int": "int", "out_text": "str", "out_bytes": "bytes", "record": "Ltv"}


def python_parameters(plan):
    """(name, annotation, optional) of the Python call: the inputs in C order,
    then the buffers the call fills, which the caller may pass (else new ones)."""
    required, optional = [], []
    for s in plan:
        if s["kind"] in ("in_buffer", "inout_buffer"):
            required.append((s["name"], s["buffer"], False))
        elif s["kind"] == "out_buffer":
            optional.append((s["name"], s["buffer"] + " | None", True))
        elif s["kind"] == "variadic":
            required.append(("*args", "int | str", False))
        elif s["kind"] in _ANNOTATIONS:
            required.append((s["name"], _ANNOTATIONS[s["kind"]], False))
    return required + optional


def python_result(result, plan):
    """The annotation of what the Python call returns."""
    outputs = [] if result == "RZRESULT" else ["int"]
    for s in plan:
        if s["kind"] in ("inout_buffer", "out_buffer"):
            outputs.append(s["buffer"])
        elif s["kind"] in _OUTPUTS:
            outputs.append(_OUTPUTS[s["kind"]])
    if not outputs:
        return "None"
    return outputs[0] if len(outputs) == 1 else f"tuple[{', '.join(outputs)}]"


def declaration(name, result, params):
    def one(p):
        t, pointer, const, pname = p
        return "..." if t == "..." else f"{'const ' if const else ''}{t}{'*' if pointer else ''} {pname}"
    return f"{result} {name}({', '.join(one(p) for p in params) or 'void'})"


def docstring(name, ordinal, result, params, plan, section, note):
    summary = note or section
    lines = [summary if summary.endswith(".") else summary + ".", "",
             f"C: {declaration(name, result, params)}; ordinal {ordinal} ({section})."]
    checks = _argument_checks(plan)
    if checks:
        lines.append("Before the call: " + "; ".join(checks) + ".")
    if result == "RZRESULT":
        lines.append("A refused call raises the RzError subclass of its code.")
    return "\n".join(lines)


def _argument_checks(plan):
    out = []
    for s in plan:
        kind, name = s["kind"], s["name"]
        if kind == "in_int":
            low, high = INTEGERS[s["type"]]
            out.append(f"{name} an int of {s['type']} ({low} to {high})")
        elif kind == "in_bytes" and s["size"] is not None:
            out.append(f"{name} exactly {s['size']} bytes")
        elif kind == "in_bytes":
            out.append(f"{name} bytes")
        elif kind == "in_text":
            out.append(f"{name} a str" + ("" if s["sized"] else " without NUL"))
        elif kind in ("in_buffer", "inout_buffer"):
            out.append(f"{name} a {s['buffer']}")
        elif kind == "out_buffer":
            out.append(f"{name} a {s['buffer']} or None")
        elif kind == "record":
            out.append(f"{name} an Ltv")
        elif kind == "variadic":
            out.append("each further value an int of int32_t or a str")
    return out


# ---- The whole table ------------------------------------------------------


def read(exports_def_path, header_path):
    with open(exports_def_path, encoding="utf-8") as f:
        listed = exports(f.read())
    with open(header_path, encoding="utf-8") as f:
        raw_header = f.read()
    header = without_comments(raw_header)
    defines = {n: int(v) for n, v in DEFINE.findall(raw_header)}

    structs = []
    for _, body, name in STRUCT.findall(header):
        fields = []
        for line in body.split(";"):
            line = " ".join(line.split())
            if not line:
                continue
            m = FIELD.match(line)
            if not m:
                raise HeaderError(f"{name}: field '{line}' is not TYPE NAME or TYPE NAME[N]")
            count = m.group(3)
            if count is not None and not count.isdigit():
                if count not in defines:
                    raise HeaderError(f"{name}.{m.group(2)}: array size {count} is not a #define")
                count = defines[count]
            fields.append((m.group(2), m.group(1), int(count) if count is not None else None))
        structs.append((name, fields))
    struct_names = {name for name, _ in structs}

    declared = {name: (result, parameters(name, params))
                for result, name, params in DECLARATION.findall(header)}
    notes = comments(raw_header)
    functions = []
    for ordinal, name in listed:
        if name not in declared:
            raise HeaderError(f"{name} is exported but not declared in the header")
        result, params = declared[name]
        section, note = notes.get(name, ("", ""))
        plan = steps(name, params, struct_names, section)
        functions.append({
            "name": name, "ordinal": ordinal, "result": result, "params": params,
            "steps": plan, "python": python_parameters(plan),
            "returns": python_result(result, plan),
            "doc": docstring(name, ordinal, result, params, plan, section, note)})

    # The result codes: RZ_SUCCESS and the 9000 range.
    codes = {n: v for n, v in defines.items()
             if n.startswith("RZ_") and (n == "RZ_SUCCESS" or 9000 <= v < 10000)}
    code_notes = {n: t for n, t in re.findall(r"^#define\s+(RZ_\w+)\s+\d+\s*/\*\s*(.*?)\s*\*/",
                                              raw_header, re.M) if n in codes}
    kinds = {}
    for body in ENUM.findall(header):
        for item in body.split(","):
            if "=" in item:
                n, v = (s.strip() for s in item.split("="))
                kinds[n] = int(v)
    version = tuple(defines.get(f"RZAPI_VERSION_{p}") for p in ("MAJOR", "MINOR", "PATCH"))
    if None in version:
        raise HeaderError("the header lacks RZAPI_VERSION_MAJOR, _MINOR or _PATCH")
    return {
        "VERSION": ".".join(map(str, version)),
        "FUNCTIONS": functions,
        "CODES": codes,
        "CODE_NOTES": code_notes,
        "BUFFER_KINDS": kinds,
        "CONSTANTS": {n: v for n, v in defines.items() if n not in codes},
        "STRUCTS": structs,
        "SIZES": {n: int(v) for n, v in SIZE_CHECK.findall(header)},
        "INTEGERS": INTEGERS,
    }
