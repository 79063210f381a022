"""A recording made into a link as the README says anyone may make one: the text compressed as
raw DEFLATE, in base64url without padding, after '#r='."""
import base64
import zlib

PAGE = "https://trijet.example.org/"


def deflated(text: bytes) -> bytes:
    packer = zlib.compressobj(9, zlib.DEFLATED, -15)   # negative window bits: no zlib header
    return packer.compress(text) + packer.flush()


def base64url(data: bytes) -> str:
    return base64.urlsafe_b64encode(data).rstrip(b"=").decode()


def link(text, frame=None, take_over=False, page=PAGE):
    data = text.encode() if isinstance(text, str) else text
    fragment = "r=" + base64url(deflated(data))
    if frame is not None:
        fragment += f"&f={frame}"
    if take_over:
        fragment += "&c=1"
    return page + "#" + fragment
