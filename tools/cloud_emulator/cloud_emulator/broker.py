"""The cloud's pushes on the broker: one MQTT client (Debian's
python3-paho-mqtt) that only publishes, over TLS to a loopback broker, with
the username and a password read from a file (never from the command line)."""

import ssl
import threading

import paho.mqtt.client as mqtt


class BrokerPublisher:
    def __init__(self, host, port, ca_file, username, password_file, log, timeout=10.0):
        self.log = log
        self._ready = threading.Event()
        self.client = mqtt.Client(client_id="quorvel-cloud-emulator", clean_session=True)
        if username:
            password = None
            if password_file:
                with open(password_file, encoding="utf-8") as f:
                    password = f.readline().rstrip("\r\n")
            self.client.username_pw_set(username, password)
        context = ssl.create_default_context(cafile=ca_file) if ca_file else None
        if context is not None:
            self.client.tls_set_context(context)
        self.client.on_connect = lambda c, u, f, rc: (rc == 0) and self._ready.set()
        self.client.connect(host, port, keepalive=30)
        self.client.loop_start()
        if not self._ready.wait(timeout):
            self.client.loop_stop()
            raise OSError("the broker at %s:%d did not accept the connection" % (host, port))

    def publish(self, topic, payload):
        info = self.client.publish(topic, payload, qos=1)
        info.wait_for_publish(5.0)
        self.log.write({"event": "push", "topic": topic, "bytes": len(payload)})

    def close(self):
        self.client.disconnect()
        self.client.loop_stop()
