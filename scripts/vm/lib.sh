# The test machine's side of the result protocol: every line the host reads
# starts with "@rzvm" (anything else on the console is ignored):
#   @rzvm note TEXT           progress, shown in the host's log
#   @rzvm step NAME CODE UP   a command of the scenario, its exit status and
#                             the machine's uptime when it ended
#   @rzvm file NAME           a file follows, gzip'ed and base64'ed, up to
#   @rzvm end NAME
#   @rzvm done                the scenario ran to its end
# A step's standard output and error are sent as the files NAME.out and
# NAME.err.

vm_note() { echo "@rzvm note $*"; }

vm_file() {
  echo "@rzvm file $1"
  gzip -c "$2" | base64
  echo "@rzvm end $1"
}

# vm_step NAME COMMAND [ARGS...]
vm_step() {
  local name=$1
  shift
  mkdir -p /tmp/rzvm-steps
  "$@" >"/tmp/rzvm-steps/$name.out" 2>"/tmp/rzvm-steps/$name.err"
  local code=$?
  echo "@rzvm step $name $code $(cut -d' ' -f1 /proc/uptime)"
  vm_file "$name.out" "/tmp/rzvm-steps/$name.out"
  vm_file "$name.err" "/tmp/rzvm-steps/$name.err"
  return $code
}

# vm_wait SECONDS COMMAND [ARGS...]: until the command succeeds, at most
# SECONDS; its status is the command's last.
vm_wait() {
  local tries=$(($1 * 5))
  shift
  while ! "$@" >/dev/null 2>&1; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || return 1
    sleep 0.2
  done
}
