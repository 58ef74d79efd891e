"""A held driver connection for the calls of a with block."""

import contextlib

_depth = 0  # the with blocks open now; the outermost holds the connection


@contextlib.contextmanager
def connection():
    """Holds one driver connection for the calls inside the block.

    ``with rzapi.connection(): ...`` calls RZConnect on entry and RZDisconnect
    on exit, so the calls inside share one connection instead of each opening
    a temporary one. Blocks nest: only the outermost connects and
    disconnects. A failed RZConnect raises its RzError and the block does not
    run; a failed RZDisconnect raises after a block that ended normally and
    gives way to the block's own exception otherwise.
    """
    global _depth
    from . import RZConnect, RZDisconnect, raw

    if _depth == 0:
        RZConnect()
    _depth += 1
    try:
        yield
    except BaseException:
        _depth -= 1
        if _depth == 0:
            raw.RZDisconnect()
        raise
    _depth -= 1
    if _depth == 0:
        RZDisconnect()
