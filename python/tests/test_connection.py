"""with rzapi.connection(): one held driver connection for the block."""

import pytest

import rzapi


def connected():
    """Whether the library holds a connection: RZGenericAction refuses to run
    without one (the apply action 128 changes nothing the tests look at)."""
    try:
        rzapi.RZGenericAction(128)
    except rzapi.NotConnected:
        return False
    return True


def test_the_block_holds_a_connection_and_ends_it(card):
    assert not connected()
    with rzapi.connection():
        assert connected()
        rzapi.RZChannelSet(6)
        assert rzapi.RZChannelGet() == 6
    assert not connected()


def test_nested_blocks_keep_the_outer_connection(card):
    with rzapi.connection():
        with rzapi.connection():
            assert connected()
        assert connected()
    assert not connected()


def test_an_exception_in_the_block_disconnects_and_is_the_one_raised(card):
    with pytest.raises(rzapi.InvalidParameter):
        with rzapi.connection():
            rzapi.RZChannelSet(15)
    assert not connected()


def test_a_failed_connect_raises_and_the_block_does_not_run(card):
    card.ctl("eject")
    ran = []
    with pytest.raises(rzapi.GeneralError) as failed:
        with rzapi.connection():
            ran.append(1)
    assert ran == [] and "UIL_ERR_NO_NIC" in failed.value.detail
