#!/bin/sh
# Runs a board search test inside two fresh network namespaces joined by a veth
# pair, so that a real broadcast and a real multicast search can travel without
# any way off this machine. Started as: unshare -rn sh discovery_netns.sh
#   TEST_BINARY DESCRIPTION WORK_DIR EMULATOR_DIR
# The test binary runs in the first namespace (10.77.0.1) with
# QUORVEL_NETNS_INSIDE=1; the board emulator listens on every address of the
# second (10.77.0.2) on port 50123 and joins the group 232.15.11.12.
set -eu
test_binary=$1
description=$2
work=$3
emulator_dir=$4

ip link set lo up
unshare -n sleep 120 &
peer_ns=$!
trap 'kill $peer_ns 2>/dev/null || true; [ -n "${emulator:-}" ] && kill $emulator 2>/dev/null || true' EXIT
# The child has its own namespace once its namespace link differs from ours.
i=0
while [ "$(readlink /proc/$peer_ns/ns/net)" = "$(readlink /proc/self/ns/net)" ] && [ $i -lt 50 ]; do
  sleep 0.1; i=$((i + 1))
done
ip link add qv0 type veth peer name qv1
ip link set qv1 netns "$peer_ns"
ip addr add 10.77.0.1/24 dev qv0
ip link set qv0 up
ip route add 224.0.0.0/4 dev qv0
ip route add 255.255.255.255/32 dev qv0
nsenter -t "$peer_ns" -n sh -c \
  'ip link set lo up && ip addr add 10.77.0.2/24 dev qv1 && ip link set qv1 up && ip route add 224.0.0.0/4 dev qv1'
cd "$emulator_dir"
nsenter -t "$peer_ns" -n /usr/bin/python3 -m board_emulator --description "$description" \
  --listen 0.0.0.0:50123 --isolated-namespace 232.15.11.12 --ping-interval 0 \
  --log "$work/emulator.log" &
emulator=$!
i=0
while ! grep -q '"event":"ready"' "$work/emulator.log" 2>/dev/null && [ $i -lt 100 ]; do
  sleep 0.1; i=$((i + 1))
done
QUORVEL_NETNS_INSIDE=1 "$test_binary" searchInANamespace
