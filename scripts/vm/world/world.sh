# The radio world every scenario starts in (sourced by /init):
#   wlan0  02:00:00:00:00:00  access point RzHidden, ap-hidden-wep.conf, 10.9.0.1/24
#   wlan1  02:00:00:00:01:00  access point RzOpen, ap-open.conf
#   wlan2  02:00:00:00:02:00  free: the station
#   wlan3  02:00:00:00:03:00  free: an ad-hoc peer
# hostapd logs to /tmp/hostapd-IFACE.log.
for ap in wlan0:ap-hidden-wep wlan1:ap-open; do
  iface=${ap%%:*}
  hostapd -B -P "/run/hostapd-$iface.pid" -f "/tmp/hostapd-$iface.log" "/etc/rzvm/${ap#*:}.conf" ||
    vm_note "hostapd on $iface did not start"
done
for iface in wlan0 wlan1; do
  vm_wait 20 sh -c "iw dev $iface info | grep -q 'type AP'" || vm_note "$iface is not an access point"
done
ip addr add 10.9.0.1/24 dev wlan0
