"""A small client of rzapi as a typed program writes it: mypy finds nothing."""

import rzapi


def signal_line() -> str:
    try:
        with rzapi.connection():
            quality: rzapi.CommunicationsQualityBuffer = rzapi.RZCommunicationsQualityGet()
            network: str = rzapi.RZCurrentSSIDGet()
    except rzapi.NotAvailable as failure:
        return f"no signal ({failure.code_name}: {failure.check})"
    return f"{network}: {quality.SignalLevel} dBm, {quality.QualityLevel} of 5"


def configure(channel: int, mac: bytes) -> list[int]:
    rzapi.RZChannelSet(channel)
    rzapi.RZOwnMACAddressSet(mac)
    result = rzapi.RZScanNetworkResultGet(1, rzapi.ScanResultBuffer())
    asc_hex, key = rzapi.RZCurrentProfileEncryptionKeyGet(0)
    record = rzapi.RZGenericGet(rzapi.Ltv(0xFC03, capacity=4))
    code: rzapi.Code = rzapi.RZ_NOT_CONNECTED
    return [result.Channel, asc_hex, len(key), record.len, int(code), rzapi.MAX_NUM_KEYS,
            rzapi.RZLog("%d", 1)]
