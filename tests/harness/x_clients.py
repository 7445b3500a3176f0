"""Which connections to an X server a process holds, asked through the
server's X-Resource extension in the X protocol itself (no tool reports
it): each as the first of the ids the server gave it, which xkill -id takes
to cut that connection.

    bases, mask = client_bases(session.env, reader.pid)"""

import socket
import struct
import subprocess

LOCAL_CLIENT_PID_MASK = 2
QUERY_EXTENSION = 98
RES_QUERY_CLIENT_IDS = 4


def _cookie(env):
    listed = subprocess.run(["xauth", "-f", env["XAUTHORITY"], "list", env["DISPLAY"]], env=env, check=True,
                            capture_output=True, text=True).stdout.split()
    if len(listed) < 3 or listed[1] != "MIT-MAGIC-COOKIE-1":
        raise AssertionError("no cookie for %s in %s" % (env["DISPLAY"], env["XAUTHORITY"]))
    return bytes.fromhex(listed[2])


def _padded(data):
    return data + b"\0" * (-len(data) % 4)


def _read(connection, size):
    data = b""
    while len(data) < size:
        chunk = connection.recv(size - len(data))
        if not chunk:
            raise AssertionError("the X server closed the connection")
        data += chunk
    return data


def _reply(connection):
    head = _read(connection, 32)
    if head[0] != 1:
        raise AssertionError("the X server answered with error %d" % head[1])
    (extra,) = struct.unpack_from("<I", head, 4)
    return head + _read(connection, extra * 4)


def client_bases(env, pid):
    """The first ids of the connections process `pid` holds to the server
    of env's DISPLAY, and the mask of a connection's ids."""
    number = env["DISPLAY"].lstrip(":").split(".")[0]
    connection = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    try:
        connection.connect("\0/tmp/.X11-unix/X" + number)
        name, cookie = b"MIT-MAGIC-COOKIE-1", _cookie(env)
        connection.sendall(struct.pack("<BxHHHHxx", ord("l"), 11, 0, len(name), len(cookie)) + _padded(name) +
                           _padded(cookie))
        head = _read(connection, 8)
        setup = _read(connection, struct.unpack_from("<H", head, 6)[0] * 4)
        if head[0] != 1:
            raise AssertionError("the X server refused the connection: %r" % setup)
        (mask,) = struct.unpack_from("<I", setup, 8)

        extension = b"X-Resource"
        connection.sendall(struct.pack("<BxHHxx", QUERY_EXTENSION, 2 + len(_padded(extension)) // 4, len(extension))
                           + _padded(extension))
        present, opcode = struct.unpack_from("<BB", _reply(connection), 8)
        if not present:
            raise AssertionError("the X server has no X-Resource extension")

        # Every client (0), with its process id.
        connection.sendall(struct.pack("<BBHIII", opcode, RES_QUERY_CLIENT_IDS, 4, 1, 0, LOCAL_CLIENT_PID_MASK))
        reply = _reply(connection)
        (count,) = struct.unpack_from("<I", reply, 8)
        bases, offset = [], 32
        for _ in range(count):
            base, _, length = struct.unpack_from("<III", reply, offset)
            value = reply[offset + 12:offset + 12 + length]
            offset += 12 + length
            if length == 4 and struct.unpack("<I", value)[0] == pid:
                bases.append(base)
        return sorted(bases), mask
    finally:
        connection.close()
