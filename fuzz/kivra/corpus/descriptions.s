.text @ 0x30000
  nop
  br L
L: jmp L
.data @ 0x10
  .word 7
.text @ 0x20000
  jmp M
.text
M: nop
