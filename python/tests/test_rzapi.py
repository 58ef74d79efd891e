"""The module against the real library and the card emulator."""

import inspect

import ctypes
import re
import subprocess
from pathlib import Path

import pytest

import rzapi


def library_exports():
    """The functions the library's dynamic symbol table holds (NAME@@VERSION)."""
    out = subprocess.run(["nm", "-D", "--defined-only", rzapi.library_path()],
                         capture_output=True, text=True, check=True).stdout
    return {line.split()[-1].split("@")[0] for line in out.splitlines()
            if line.split()[-2] in ("T", "W")}


def test_every_export_of_the_library_is_a_function_of_the_module():
    assert set(rzapi.EXPORTS) == library_exports()
    for name in rzapi.EXPORTS:
        assert callable(getattr(rzapi, name)), name
        assert getattr(rzapi.raw, name).restype is not None, name


def test_the_c_functions_carry_the_header_s_argument_types():
    assert rzapi.raw.RZChannelSet.argtypes == [ctypes.c_int32]
    assert rzapi.raw.RZConfigNameGet.argtypes == [
        ctypes.c_uint32, ctypes.POINTER(ctypes.c_uint16), ctypes.POINTER(ctypes.c_uint32)]
    assert rzapi.raw.RZScanNetworkResultGet.argtypes == [
        ctypes.POINTER(rzapi.ScanResultBuffer), ctypes.c_uint32]


def test_codes_and_buffer_kinds_are_enums():
    assert rzapi.Code.RZ_INVALID_PARAMETER == 9001
    assert rzapi.RZ_SUCCESS is rzapi.Code.RZ_SUCCESS
    assert rzapi.BufferKind(rzapi.ScanResultBuffer.KIND).name == "ScanResultBufferType"


@pytest.mark.parametrize("buffer, kind, size", [
    (rzapi.IdentityBuffer, rzapi.IdentityBufferType, 24),
    (rzapi.CompatibilityRangeBuffer, rzapi.CompatibilityRangeBufferType, 260),
    (rzapi.ScanResultBuffer, rzapi.ScanResultBufferType, 112),
    (rzapi.KeyBuffer, rzapi.KeyBufferType, 160),
])
def test_a_new_typed_buffer_carries_its_kind_and_size(buffer, kind, size):
    b = buffer()
    assert (b.TS.Type, b.TS.Size, ctypes.sizeof(b)) == (kind, size, size)


# Refused calls: the code and the text of the check that refused them.
REFUSALS = [
    (lambda: rzapi.RZChannelSet(15), rzapi.RZ_INVALID_PARAMETER,
     "!INTERVAL (0, <=, Val, <=, 14)"),
    (lambda: rzapi.RZDisconnect(), rzapi.RZ_NOT_CONNECTED, "!Connected"),
]


@pytest.mark.parametrize("call, code, check", REFUSALS)
def test_a_refused_call_raises_with_the_code_name_and_the_check(card, call, code, check):
    with pytest.raises(rzapi.RzError) as refused:
        call()
    assert (refused.value.code, refused.value.code_name, refused.value.check) == \
        (code, code.name, check)
    assert check in str(refused.value)


def test_a_buffer_whose_header_does_not_match_is_refused(card):
    wrong = rzapi.IdentityBuffer()
    wrong.TS.Size = 20
    with pytest.raises(rzapi.InvalidParameter) as refused:
        rzapi.RZSTAIdentityGet(wrong)
    assert refused.value.code == rzapi.RZ_INVALID_PARAMETER


def test_a_driver_failure_carries_the_driver_s_text(card):
    card.ctl("eject")
    with pytest.raises(rzapi.RzError) as failed:
        rzapi.RZConnect()
    assert failed.value.code == rzapi.RZ_GENERAL_ERROR
    assert "UIL_ERR_NO_NIC" in failed.value.detail


def test_values_travel_both_ways(card):
    rzapi.RZDesiredSSIDSet("Harbor")
    assert rzapi.RZDesiredSSIDGet() == "Harbor"
    assert rzapi.RZCurrentSSIDGet() == "RZNET"
    assert rzapi.RZCurrentBSSIDGet() == bytes.fromhex("02525a100001")
    rzapi.RZInitializeProfiles()
    first = rzapi.RZFirstProfileHandleGet()
    assert rzapi.RZConfigNameGet(first) == "Default"


def test_a_typed_buffer_comes_back_filled(card):
    quality = rzapi.RZCommunicationsQualityGet()
    assert isinstance(quality, rzapi.CommunicationsQualityBuffer)
    assert quality.SignalLevel < 0 and 1 <= quality.QualityLevel <= 5
    assert quality.as_dict()["TS"] == {"Type": rzapi.CommunicationsQualityBufferType, "Size": 32}


def test_a_buffer_the_call_reads_is_the_caller_s(card):
    supplied = rzapi.RZDAISupRangeGet()
    assert rzapi.RZDAICompatibilityGet(supplied, 1) is supplied
    card.ctl("incompatible", "driver-identity")
    with pytest.raises(rzapi.RzError) as refused:
        rzapi.RZDAICompatibilityGet(rzapi.RZDAISupRangeGet(), 1)
    assert refused.value.code == rzapi.RZ_INCOMPATIBLE


def test_a_raw_record_reads_like_the_named_call(card):
    record = rzapi.RZGenericGet(rzapi.Ltv(0xFC03, capacity=4))
    assert (record.len, record.type, record.data) == (2, 0xFC03, [rzapi.RZChannelGet()])


def test_wrong_argument_counts_are_type_errors_naming_the_function():
    with pytest.raises(TypeError, match="^RZChannelSet: missing a required argument: 'Val'"):
        rzapi.RZChannelSet()
    with pytest.raises(TypeError, match="^RZChannelGet: too many positional arguments"):
        rzapi.RZChannelGet(1)


# The header's declarations as Python signatures, with the header's notes.
SIGNATURES = [
    ("RZChannelSet", "(Val: int) -> None", "One-word records"),
    ("RZChannelGet", "() -> int", "One-word records"),
    ("RZRadioStatusSet", "(Val: int) -> None", "Waits one second"),
    ("RZOwnMACAddressSet", "(Val: bytes) -> None", "Address records: 6 bytes"),
    ("RZDesiredSSIDSet", "(Val: str) -> None", "Text records"),
    ("RZConfigNameGet", "(Cur: int) -> str", "Profiles"),
    ("RZScanNetworkResultGet", "(Num: int, Val: rzapi.ScanResultBuffer | None = None) "
     "-> rzapi.ScanResultBuffer", "Scan"),
    ("RZDAICompatibilityGet", "(Val: rzapi.CompatibilityRangeBuffer, Mode: int) "
     "-> rzapi.CompatibilityRangeBuffer", "Identities, ranges and compatibility"),
    ("RZCurrentProfileEncryptionKeyGet", "(KeyNum: int) -> tuple[int, bytes]",
     'The key comes back as "*" characters'),
    ("RZGenericAction", "(Code: int) -> None", "Need RZConnect; no temporary connection"),
    ("RZLog", "(Format: str, *args: int | str) -> int", "One trace line, printf-style"),
]


@pytest.mark.parametrize("name, signature, note", SIGNATURES)
def test_help_shows_the_header_s_signature_and_note(name, signature, note):
    function = getattr(rzapi, name)
    assert str(inspect.signature(function)) == signature
    assert function.__doc__.startswith(note)
    assert f"RZRESULT {name}(" in function.__doc__ or name == "RZLog"


def test_the_version_is_the_header_s():
    header = (Path(__file__).parents[2] / "api" / "include" / "rzapi.h").read_text()
    parts = [re.search(rf"#define RZAPI_VERSION_{p} (\d+)", header)[1]
             for p in ("MAJOR", "MINOR", "PATCH")]
    assert rzapi.__version__ == ".".join(parts)
    assert rzapi.library_path().endswith(f"librzapi.so.{parts[0]}") or \
        rzapi.library_path().endswith(f"librzapi.so.{'.'.join(parts)}")


def test_the_package_carries_its_type_stub():
    folder = Path(rzapi.__file__).parent
    assert (folder / "py.typed").exists()
    stub = (folder / "__init__.pyi").read_text()
    assert "def RZChannelSet(Val: int) -> None:" in stub
    assert "class NotConnected(RzError):" in stub
