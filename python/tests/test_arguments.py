"""Every wrapped export refuses each hostile value in each of its parameters
before the library is called.

The table comes from the module's own plans (one row per function,
parameter and hostile value of that parameter's kind), so a new export is
covered as soon as the header declares it. Every other parameter of a row
gets a valid value, so the hostile one is the only fault. The library's trace
log shows that nothing reached it.
"""

import re

import pytest

import rzapi
from rzapi._table import TABLE

INT_LIMITS = TABLE["INTEGERS"]


def _hostile_ints(c_type):
    low, high = INT_LIMITS[c_type]
    return [(low - 1, OverflowError, "below"), (high + 1, OverflowError, "above"),
            (2**64 + 3, OverflowError, "wrapping"), (1.0, TypeError, "float"),
            ("1", TypeError, "str"), (None, TypeError, "None")]


def _hostile(step):
    """(value, exception, label) for each hostile value of a step's parameter."""
    kind = step["kind"]
    if kind == "in_int":
        return _hostile_ints(step["type"])
    if kind == "in_text":
        out = [(b"Harbor", TypeError, "bytes"), (7, TypeError, "int"), (None, TypeError, "None"),
               ("\ud800", ValueError, "lone-surrogate")]
        if not step["sized"]:
            out.append(("a\0b", ValueError, "nul"))
        return out
    if kind == "in_bytes":
        out = [("020000000001", TypeError, "str"), (6, TypeError, "int"),
               (None, TypeError, "None"), ([1, 2, 3, 4, 5, 6], TypeError, "list")]
        if step["size"] is not None:
            size = step["size"]
            out += [(bytes(n), ValueError, f"{n}-bytes") for n in (0, size - 1, size + 1, 24)]
        return out
    if kind in ("in_buffer", "inout_buffer", "out_buffer"):
        other = rzapi.ScanResultBuffer if step["buffer"] != "ScanResultBuffer" else rzapi.IdentityBuffer
        out = [(other(), TypeError, "other-buffer"), (bytes(8), TypeError, "bytes"),
               (rzapi.Ltv(0xFC03, 1), TypeError, "ltv")]
        if kind != "out_buffer":
            out.append((None, TypeError, "None"))
        return out
    if kind == "record":
        return [(rzapi.IdentityBuffer(), TypeError, "buffer"), (bytes(6), TypeError, "bytes"),
                (None, TypeError, "None")]
    if kind == "variadic":
        return [(1.5, TypeError, "float"), (2**31, OverflowError, "above"),
                (None, TypeError, "None"), ("a\0b", ValueError, "nul")]
    return []


def _valid(step):
    kind = step["kind"]
    if kind == "in_int":
        return 1
    if kind == "in_text":
        return "Harbor"
    if kind == "in_bytes":
        return bytes(step["size"] if step["size"] is not None else 1)
    if kind in ("in_buffer", "inout_buffer", "out_buffer"):
        return getattr(rzapi, step["buffer"])()
    if kind == "record":
        return rzapi.Ltv(0xFC03, 1)
    return None


def _cases():
    for entry in TABLE["FUNCTIONS"]:
        name = entry["name"]
        inputs = [s for s in entry["steps"] if s["name"] is not None]
        for position, step in enumerate(inputs):
            for value, error, label in _hostile(step):
                args = {s["name"]: _valid(s) for s in inputs if s["kind"] != "variadic"}
                parameter = "args[0]" if step["kind"] == "variadic" else step["name"]
                if step["kind"] == "variadic":
                    extra = (value,)
                else:
                    args[step["name"]] = value
                    extra = ()
                yield pytest.param(name, args, extra, error, parameter,
                                   id=f"{name}-{parameter}-{label}")
        # One argument beyond the signature.
        if not any(s["kind"] == "variadic" for s in inputs):
            args = {s["name"]: _valid(s) for s in inputs}
            yield pytest.param(name, args, ("surplus",), TypeError, "too many",
                               id=f"{name}-surplus")


CASES = list(_cases())


def _call(name, args, extra):
    function = getattr(rzapi, name)
    entry = next(f for f in TABLE["FUNCTIONS"] if f["name"] == name)
    positional = [args[p] for p, _a, _optional in entry["python"] if p in args]
    return function(*positional, *extra)


@pytest.fixture
def traced_root(device_root):
    """A device root whose trace log is on: every library call leaves its lines."""
    (device_root / "rzlog.txt").write_text("")
    return device_root


@pytest.mark.parametrize("name, args, extra, error, parameter", CASES)
def test_a_hostile_value_is_refused_before_the_call(traced_root, name, args, extra, error,
                                                    parameter):
    with pytest.raises(error) as refused:
        _call(name, args, extra)
    message = str(refused.value)
    assert message.startswith(f"{name}: "), message
    assert parameter in message, message
    assert (traced_root / "rzlog.txt").read_text() == "", "the library was called"


def test_the_trace_log_sees_a_call_that_reaches_the_library(traced_root):
    with pytest.raises(rzapi.InvalidParameter):
        rzapi.RZChannelSet(15)
    assert "<<< function <RZChannelSet>" in (traced_root / "rzlog.txt").read_text()


def test_the_table_covers_every_export_and_every_input():
    covered = {(c.values[0], c.values[4]) for c in CASES}
    for entry in TABLE["FUNCTIONS"]:
        assert (entry["name"], "too many") in covered or entry["name"] == "RZLog"
        for step in entry["steps"]:
            if step["name"] is not None and step["kind"] != "variadic":
                assert (entry["name"], step["name"]) in covered, (entry["name"], step["name"])


@pytest.mark.parametrize("setter", ["RZOwnMACAddressSet", "RZWDSAddressSet", "RZOwnMACAdrSet"])
def test_an_address_setter_takes_the_record_s_six_bytes(card, setter):
    address = bytes.fromhex("020000000042")
    getattr(rzapi, setter)(bytearray(address))  # any bytes-like value of the right size
    assert getattr(rzapi, setter.replace("Set", "Get"))() == address


@pytest.mark.parametrize("make, error, where", [
    (lambda: rzapi.IdentityBuffer(Major=-1), OverflowError, "IdentityBuffer: Major"),
    (lambda: setattr(rzapi.IdentityBuffer().TS, "Size", 2**32 + 24), OverflowError,
     "RZTypeSize: Size"),
    (lambda: rzapi.CommunicationsQualityBuffer(SignalLevel="-40"), TypeError,
     "CommunicationsQualityBuffer: SignalLevel"),
    (lambda: rzapi.Ltv(0x1FC03, 1), OverflowError, "Ltv: type"),
    (lambda: rzapi.Ltv(0xFC03, words=[1, 0x10000]), OverflowError, "Ltv: words[1]"),
    (lambda: rzapi.Ltv(0xFC03, capacity=0), ValueError, "Ltv: capacity"),
    (lambda: rzapi.Ltv(0xFC03, words=b"\x01\x02"), TypeError, "Ltv: words"),
])
def test_buffer_fields_and_records_take_only_what_their_words_hold(make, error, where):
    with pytest.raises(error, match="^" + re.escape(where)):
        make()


def test_a_value_at_the_edge_of_its_c_type_reaches_the_library(card):
    # Inside int32_t, outside the record's range: the library's own check refuses it.
    with pytest.raises(rzapi.InvalidParameter) as refused:
        rzapi.RZChannelSet(2**31 - 1)
    assert refused.value.check == "!INTERVAL (0, <=, Val, <=, 14)"
