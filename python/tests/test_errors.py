"""A refused call raises the RzError subclass of its code's family."""

import pickle

import pytest

import rzapi
from rzapi._families import ANSWERS, FAMILIES

FAMILY_OF = {code: name for name, codes in FAMILIES for code in codes}


def test_every_failure_code_has_exactly_one_family_under_rzerror():
    failures = [c for c in rzapi.Code if c.name not in ANSWERS]
    assert sorted(FAMILY_OF) == sorted(c.name for c in failures)
    for code in failures:
        family = getattr(rzapi, FAMILY_OF[code.name])
        assert issubclass(family, rzapi.RzError) and code in family.CODES
        assert code.name in family.__doc__


# Each refusal as the real library and card make it: the family, the code and
# the check text of the library's exit line.
REFUSALS = [
    ("not connected", lambda card: rzapi.RZDisconnect(), rzapi.NotConnected,
     rzapi.RZ_NOT_CONNECTED, "!Connected"),
    ("an action without a connection", lambda card: rzapi.RZGenericAction(128),
     rzapi.NotConnected, rzapi.RZ_NOT_CONNECTED, "!Connected"),
    ("out of range", lambda card: rzapi.RZChannelSet(15), rzapi.InvalidParameter,
     rzapi.RZ_INVALID_PARAMETER, "!INTERVAL (0, <=, Val, <=, 14)"),
    ("card taken out", lambda card: (card.ctl("eject"), rzapi.RZCommunicationsQualityGet()),
     rzapi.NotAvailable, rzapi.RZ_DATA_NOT_AVAILABLE, None),
    ("record refused", lambda card: (card.ctl("force-status", "0xFC03", 1),
                                     rzapi.RZChannelSet(3)),
     rzapi.NotWriteable, rzapi.RZ_DATA_NOT_WRITEABLE, None),
    ("incompatible driver", lambda card: (card.ctl("incompatible", "driver-identity"),
                                          rzapi.RZDAICompatibilityGet(rzapi.RZDAISupRangeGet(), 1)),
     rzapi.Incompatible, rzapi.RZ_INCOMPATIBLE, None),
]


@pytest.mark.parametrize("make, family, code, check",
                         [pytest.param(*r[1:], id=r[0]) for r in REFUSALS])
def test_a_refusal_raises_its_family_with_the_code_and_the_check(card, make, family, code, check):
    with pytest.raises(family) as refused:
        make(card)
    error = refused.value
    assert isinstance(error, rzapi.RzError)
    assert (error.code, error.code_name) == (code, code.name)
    if check is not None:
        assert error.check == check and check in str(error)
    # Only the one family catches it.
    others = [getattr(rzapi, n) for n, _ in FAMILIES if getattr(rzapi, n) is not family]
    assert not isinstance(error, tuple(others))


def test_an_unrecognized_code_is_a_plain_rzerror():
    error = rzapi._errors.error_class(1234)("RZChannelGet", 1234)
    assert type(error) is rzapi.RzError and error.code_name == "unrecognized error"


def test_an_error_survives_pickling_with_its_family_and_fields(card):
    with pytest.raises(rzapi.InvalidParameter) as refused:
        rzapi.RZChannelSet(15)
    copy = pickle.loads(pickle.dumps(refused.value))
    assert type(copy) is rzapi.InvalidParameter
    assert (copy.function, copy.code, copy.check) == ("RZChannelSet", rzapi.RZ_INVALID_PARAMETER,
                                                      "!INTERVAL (0, <=, Val, <=, 14)")
