"""A driver record for RZGenericGet and RZGenericSet."""

import ctypes

from . import _checks
from ._buffers import TYPES

_MAX_WORDS = 0xFFFF - 1  # the length word counts the type word too


class Ltv:
    """A driver record: 16-bit words len, type, then len - 1 data words.

    ``Ltv(type, capacity)`` is a record to read with room for ``capacity``
    data words; ``Ltv(type, words=[...])`` a record to write. After a read,
    ``len`` is what the driver reported and ``data`` the words received.
    Every number must fit its 16-bit word.
    """

    def __init__(self, type, capacity=None, words=()):
        kind = _checks.integer("Ltv", "type", type, "uint16_t")
        if isinstance(words, (str, bytes)) or not hasattr(words, "__iter__"):
            raise TypeError(f"Ltv: words must be a sequence of ints, not {words.__class__.__name__}")
        words = [_checks.integer("Ltv", f"words[{i}]", w, "uint16_t") for i, w in enumerate(words)]
        if capacity is not None:
            capacity = _checks.integer("Ltv", "capacity", capacity, "uint16_t")
            if not 1 <= capacity <= _MAX_WORDS:
                raise ValueError(f"Ltv: capacity must be 1 to {_MAX_WORDS} data words, not {capacity}")
        if len(words) > _MAX_WORDS:
            raise ValueError(f"Ltv: at most {_MAX_WORDS} words, not {len(words)}")
        capacity = max(capacity or 0, len(words), 1)
        self._words = (ctypes.c_uint16 * (capacity + 2))()
        self._words[0] = len(words) + 1 if words else capacity + 1
        self._words[1] = kind
        for i, w in enumerate(words):
            self._words[2 + i] = w
        self._as_parameter_ = ctypes.cast(self._words, ctypes.POINTER(TYPES["RZLtv"]))

    @property
    def len(self):
        return self._words[0]

    @property
    def type(self):
        return self._words[1]

    @property
    def data(self):
        count = max(0, min(self._words[0] - 1, len(self._words) - 2))
        return list(self._words[2:2 + count])

    def __repr__(self):
        return f"Ltv(len={self.len}, type=0x{self.type:04X}, data={self.data!r})"
