# The scenario of vm_wifi_test (run inside the test machine by /init, with
# /lib/rzvm/lib.sh and the world of scripts/vm/world already there): the
# project's programs on the station's radio wlan2, against the access points
# RzHidden (hidden, WEP, channel 6) and RzOpen, and an ad-hoc peer on wlan3.
# Each step's exit status and output go to the host, which checks them.
export RZ_ROOT=/rz RZ_HEADLESS=1 RZ_SCREEN=240x320 RZ_FONT_DIR=/usr/share/fonts/truetype/dejavu
mkdir -p "$RZ_ROOT" /run/wpa_supplicant

linked() { iw dev wlan2 link | grep -q "^Connected"; }
tray_shows_link() { rzui tray | grep -q '"rzmon#10[5-9]"'; }

# The supplicant on the station's radio, as a user's machine runs it: its
# own network list holds one network of the user's, disabled, which an
# activation must leave alone.
# Its scans stay in the 2.4 GHz band, where the world's networks are: the
# simulated radios' 5 GHz channels are scanned passively, which costs about
# three seconds a scan under TCG.
cat >/tmp/wpa_supplicant.conf <<'EOF'
ctrl_interface=/run/wpa_supplicant
freq_list=2412 2417 2422 2427 2432 2437 2442 2447 2452 2457 2462 2467 2472 2484
network={
  ssid="UsersOwn"
  key_mgmt=NONE
  disabled=1
}
EOF
wpa_supplicant -B -i wlan2 -D nl80211 -c /tmp/wpa_supplicant.conf -f /tmp/wpa_supplicant.log
vm_wait 10 test -S /run/wpa_supplicant/wlan2 || vm_note "no supplicant socket"

# The ad-hoc peer on wlan3 starts its network RzAdhoc on channel 11 now:
# the kernel looks for an existing one for seven seconds before it starts
# its own, and it is to be there when the station's ad-hoc profile joins.
iw dev wlan3 set type ibss
ip link set wlan3 up
iw dev wlan3 ibss join RzAdhoc 2462
ip addr add 10.9.2.3/24 dev wlan3

# The card on the station's radio, activating through that supplicant.
vm_step card rzcardd --wifi wlan2 --supplicant /run/wpa_supplicant --record /tmp/session.jsonl --daemon --quiet
vm_wait 10 test -e "$RZ_ROOT/run/rzcardd.pid" || vm_note "rzcardd did not come up"

# Both access points answer a scan; the hidden one with an empty name.
scan_sees_both() {
  rzctl scan --json >/tmp/scan.json && grep -q 02-00-00-00-00-00 /tmp/scan.json &&
    grep -q 02-00-00-00-01-00 /tmp/scan.json
}
vm_wait 20 scan_sees_both || vm_note "a scan does not see both access points"
vm_step scan cat /tmp/scan.json

# The hidden WEP network, both keys, the 104-bit one transmitting.
rzctl profile add Hidden >/dev/null
rzctl profile set 2 desired-ssid RzHidden
rzctl profile set 2 encryption 1
echo 0a1b2c3d4e | rzctl profile key 2 1 --hex
echo 0102030405060708090a0b0c0d | rzctl profile key 2 2 --hex
rzctl profile set 2 active-key 2
vm_step activate_wep rzctl profile activate 2 --wait 40
vm_wait 30 linked || vm_note "wlan2 did not link"
vm_step iw_link iw dev wlan2 link
# The card's view follows the interface at its next poll (every second).
vm_wait 10 sh -c "rzctl status --json | grep -q '\"network\":\"RzHidden\"'" || vm_note "status shows no network"
vm_step status rzctl status --json
ip addr add 10.9.0.2/24 dev wlan2
vm_step ping ping -c 3 -W 3 10.9.0.1

# The monitor's status page with the real link (its timers ten times
# faster, as in the other tests of the monitor).
RZMON_TICK_DIVISOR=10 rzmon >/tmp/rzmon.log 2>&1 &
monitor=$!
vm_wait 30 tray_shows_link || vm_note "the monitor's icon shows no link"
vm_step tray rzui tray
rzui tap-tray >/dev/null
vm_wait 10 sh -c "rzui windows | grep -q ' dialog visible'"
page=$(rzui windows | awk '/ dialog visible/ { print $1; exit }')
vm_wait 10 sh -c "rzui text $page 1005 | grep -q RzHidden && rzui text $page 1026 | grep -q 02-00-00-00-00-00"
vm_step page_controls rzui controls "$page"
vm_step page_snapshot rzui snapshot /tmp/status_page.png
vm_file status_page.png /tmp/status_page.png
kill "$monitor"

# A profile with a wrong transmit key: shared-key authentication fails.
rzctl profile add Wrong >/dev/null
rzctl profile set 3 desired-ssid RzHidden
rzctl profile set 3 encryption 1
echo 0a1b2c3d4f | rzctl profile key 3 1 --hex
rzctl profile set 3 active-key 1
vm_step activate_wrong_key rzctl profile activate 3 --wait 10
vm_step status_wrong_key rzctl status --json

# The ad-hoc profile joins the peer's network on channel 11.
rzctl profile add Adhoc >/dev/null
rzctl profile set 4 desired-ssid RzAdhoc
rzctl profile set 4 own-ssid RzAdhoc
rzctl profile set 4 port-type 3
rzctl profile set 4 channel 11
rzctl profile set 4 encryption 0
vm_step activate_adhoc rzctl profile activate 4 --wait 40
vm_step status_adhoc rzctl status --json
vm_step iw_adhoc iw dev wlan2 info
ip addr add 10.9.2.2/24 dev wlan2
vm_step ping_adhoc ping -c 3 -W 3 10.9.2.3

vm_step supplicant_networks wpa_cli -p /run/wpa_supplicant -i wlan2 list_networks
vm_step card_quit rzcardd ctl quit
vm_wait 10 sh -c "! test -e $RZ_ROOT/run/rzcardd.pid"
vm_file session.jsonl /tmp/session.jsonl
vm_file wpa_supplicant.log /tmp/wpa_supplicant.log
vm_file rzmon.log /tmp/rzmon.log
