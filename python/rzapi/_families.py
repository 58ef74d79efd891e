"""The RzError subclass of each failure code: (class name, codes).

Each class's text is the header's note on its codes. A code of no family
(one the library should not return) raises RzError itself.
"""

FAMILIES = (
    ("GeneralError", ("RZ_GENERAL_ERROR",)),
    ("InvalidParameter", ("RZ_INVALID_PARAMETER",)),
    ("NotSupported", ("RZ_FUNCTION_NOT_SUPPORTED", "RZ_FUNCTION_NOT_AVAILABLE")),
    ("BufferTooSmall", ("RZ_INPUT_BUFFER_INSUFFICIENT",)),
    ("NotAvailable", ("RZ_DATA_NOT_AVAILABLE",)),
    ("NotWriteable", ("RZ_DATA_NOT_WRITEABLE",)),
    ("NoMemory", ("RZ_NO_MEMORY",)),
    ("NotConnected", ("RZ_NOT_CONNECTED",)),
    ("Incompatible", ("RZ_INCOMPATIBLE",)),
    ("CompatibilityUnchecked", ("RZ_COMPATIBILITY_UNCHECKED",)),
)

# The codes after which a call's outputs are valid: no exception.
ANSWERS = ("RZ_SUCCESS", "RZ_COMPATIBLE")
