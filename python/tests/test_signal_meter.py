"""QA tests of a signal meter built on rzapi, against the card emulator.

The application under test is signal_line(): the text its status bar shows.
Each test sets the card up through the emulator's control commands (the
`card` fixture of the rzapi pytest plugin) and checks what a user would read.
"""

import rzapi

ACCESS_POINT = "02-52-5a-10-00-01"  # "Lobby", the access point of RZNET


def signal_line():
    """The application's status bar text for the card's link."""
    try:
        quality = rzapi.RZCommunicationsQualityGet()
        network = rzapi.RZCurrentSSIDGet()
    except rzapi.RzError as failure:
        return f"no signal ({failure.code_name})"
    return f"{network}: {quality.SignalLevel} dBm, {quality.QualityLevel} of 5"


def test_a_strong_access_point(card):
    card.ctl("level", ACCESS_POINT, 106, 54)
    assert signal_line() == "RZNET: -43 dBm, 5 of 5"


def test_a_weak_access_point(card):
    card.ctl("level", ACCESS_POINT, 60, 54)
    assert signal_line() == "RZNET: -89 dBm, 3 of 5"


def test_the_card_taken_out(card):
    card.ctl("eject")
    assert signal_line() == "no signal (RZ_DATA_NOT_AVAILABLE)"


def test_the_driver_refusing_the_quality_record(card):
    card.ctl("force-status", "0xFD43", 1)
    assert signal_line() == "no signal (RZ_DATA_NOT_AVAILABLE)"


def test_a_garbled_reply_from_the_driver(card):
    card.ctl("malformed", "short")
    assert signal_line().startswith("no signal (")


def test_a_setting_the_card_refuses_names_the_check(card):
    try:
        rzapi.RZChannelSet(15)
    except rzapi.InvalidParameter as refused:
        assert refused.check == "!INTERVAL (0, <=, Val, <=, 14)"
    else:
        raise AssertionError("channel 15 was accepted")
